/*
 * Fills log records and lays them out as text in two forms, one for the day file and one for
 * upload. Both take the version from GameVersion at the time of the call.
 */
#include "client/core/log/log_vo.h"
#include "client/update/version/game_version.h"

namespace GameFrameWork {

// Leaves version untouched; the four-argument form sets it first and then calls this one.
void LogVO::Init(std::string time, std::string logType, std::string message) {
    this->time = std::move(time);
    this->logType = std::move(logType);
    this->message = std::move(message);
}

void LogVO::Init(std::string verson, std::string time, std::string logType, std::string message) {
    version = std::move(verson);
    Init(std::move(time), std::move(logType), std::move(message));
}

std::string LogVO::CurrentVersion() { return GameFrameWork::GameVersion::instance().curVersionTime; }

// LogManager::CheckString parses this layout, so the marks, their order and the line break must
// change in both places together.
std::string LogVO::FileForm(std::string_view time, std::string_view logType, std::string_view message) {
    std::string text = "version:" + CurrentVersion() + "   time\uFF1A";
    text.append(time).append(",").append(logType).append("\uFF1A\n").append(message);
    return text;
}

// Carries no time and uses plain colons, so CheckString does not recognise it.
std::string LogVO::UploadForm(std::string_view logType, std::string_view message) {
    std::string text = "version:" + CurrentVersion() + ",";
    text.append(logType).append(":").append(message);
    return text;
}

std::string LogVO::toLocalString() const { return FileForm(time, logType, message); }

std::string LogVO::toString() const { return UploadForm(logType, message); }

}  // namespace GameFrameWork
