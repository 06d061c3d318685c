#pragma once

#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// One record of the daily error log.
class LogVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LogVO>& type);

    /// Ends every record in files and upload texts.
    static constexpr std::string_view terminator = " [END]\n";

    std::string version;  ///< The resource version; filled only when a record is read back.
    std::string time;     ///< Local "MM/dd/yyyy HH:mm:ss" of when it was made.
    std::string logType = "NORMAL";
    std::string message;
    std::string oriMessage;  ///< The whole record text; filled only when read back.

    void Init(std::string time, std::string logType, std::string message);
    void Init(std::string verson, std::string time, std::string logType, std::string message);

    /// The file form: "version:V   time：T,LEVEL：\nMESSAGE" with full-width colons, V the version current now.
    std::string toLocalString() const;
    /// The upload form: "version:V,LEVEL:MESSAGE".
    std::string toString() const;

    /// The resource version time current now; empty before the version configuration is read.
    static std::string CurrentVersion();
    /// The two forms of any record.
    static std::string FileForm(std::string_view time, std::string_view logType, std::string_view message);
    static std::string UploadForm(std::string_view logType, std::string_view message);
};

}  // namespace GameFrameWork
