#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

namespace Engine {

/// The fields of a form post, in the order they were added. A form with a file part goes out as
/// multipart/form-data; one with plain fields only as application/x-www-form-urlencoded.
class WebForm {
public:
    struct Part {
        std::string name;
        Bytes data;
        std::string fileName;  ///< Empty for a plain field.
        std::string mimeType;  ///< Of a file part.
    };

    void AddField(std::string name, std::string_view value);
    void AddFile(std::string name, Bytes data, std::string fileName, std::string mimeType = "application/octet-stream");

    bool multipart() const noexcept { return _multipart; }
    const std::vector<Part>& parts() const noexcept { return _parts; }
    /// "name=value&..." with both sides percent-encoded.
    std::string UrlEncoded() const;

private:
    std::vector<Part> _parts;
    bool _multipart = false;
};

}  // namespace Engine
