/*
 * Collects form parts in order and renders them as a URL-encoded body; the first file added marks
 * the form as multipart for good.
 */
#include "engine/device/web_form.h"

#include <curl/curl.h>

#include <memory>

namespace Engine {
namespace {

// The escaped text is libcurl's memory and must go back through `curl_free`.
std::string Escaped(std::string_view text) {
    // The handle argument is unused by libcurl here.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace

void WebForm::AddField(std::string name, std::string_view value) {
    _parts.push_back({std::move(name), ToBytes(value), {}, {}});
}

void WebForm::AddFile(std::string name, Bytes data, std::string fileName, std::string mimeType) {
    // An empty file name marks a plain field, so a file without one borrows the field's name.
    if (fileName.empty()) fileName = name;
    _parts.push_back({std::move(name), std::move(data), std::move(fileName), std::move(mimeType)});
    _multipart = true;
}

std::string WebForm::UrlEncoded() const {
    std::string encoded;
    for (const Part& part : _parts) {
        // A field "a b" with value "1&2" becomes "a%20b=1%262", so the separators stay
        // unambiguous.
        if (!encoded.empty()) encoded += '&';
        encoded += Escaped(part.name);
        encoded += '=';
        encoded += Escaped(AsText(part.data));
    }
    return encoded;
}

}  // namespace Engine
