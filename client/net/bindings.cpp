#include "client/net/buffers/socket_byte.h"
#include "client/net/net_types.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork::Tolvik {

// Native addresses stay on the C++ side: no script number is ever taken as one.
void SocketByte::Reflect(Engine::TypeBuilder<SocketByte>& type) {
    using B = SocketByte;
    type.Base<Engine::Object>()
        .Constructor<std::int32_t>()
        .Property(
            "tempByte", +[](B& buffer) { return buffer.tempByte(); })
        .Property("srcBuf", &B::srcBuf)
        .Property("position", &B::position, &B::SetPosition)
        .Property("maxSize", &B::maxSize)
        .Property("realLength", &B::realLength)
        .Method("ReNew", &B::ReNew)
        .Method("Clear", &B::Clear)
        .Method(
            "SetBytesData", +[](B& buffer, const Engine::Bytes& bytes) { buffer.SetBytesData(bytes); })
        .Method(
            "CopyIn", +[](B& buffer, const Engine::Bytes& data, std::int32_t start, std::int32_t length,
                          std::int32_t from) { buffer.CopyIn(data, start, length, from); })
        .Method(
            "GetData", +[](B& buffer, std::int32_t pos, std::int32_t len,
                           bool isString) { return buffer.GetData(pos, len, isString); })
        .Method("GetAllData", &B::GetAllData)
        .Method("AddRealLength", &B::AddRealLength)
        .Method("ReadShort", &B::ReadShort)
        .Method("ReadInt", &B::ReadInt)
        .Method("ReadLong", &B::ReadLong)
        .Method("ReadFloat", &B::ReadFloat)
        .Method("ReadDouble", &B::ReadDouble)
        .Method(
            "ReadByte", +[](B& buffer) { return static_cast<std::int32_t>(buffer.ReadByte()); })
        .Method(
            "ReadSByte", +[](B& buffer) { return static_cast<std::int32_t>(buffer.ReadSByte()); })
        .Method("ReadBoolean", &B::ReadBoolean)
        .Method("ReadString", &B::ReadString)
        .Method("WriteShort", &B::WriteShort)
        .Method("WriteInt", &B::WriteInt)
        .Method("WriteLong", &B::WriteLong)
        .Method("WriteFloat", &B::WriteFloat)
        .Method("WriteDouble", &B::WriteDouble)
        .Method(
            "WriteByte", +[](B& buffer, std::int32_t value) { buffer.WriteByte(static_cast<std::uint8_t>(value)); })
        .Method("WriteBoolean", &B::WriteBoolean)
        .Method(
            "WriteString", +[](B& buffer, const std::string& text) { buffer.WriteString(text); });
}

void SocketStream::Reflect(Engine::TypeBuilder<SocketStream>& type) {
    using S = SocketStream;
    type.Base<Engine::Object>()
        .Constructor<>()
        .Property("srcBuf", &S::srcBuf)
        .Property("position", &S::position, &S::SetPosition)
        .Property("Length", &S::Length)
        .Method("InitStream", &S::InitStream)
        .Method(
            "CopyIn", +[](S& stream, const Engine::Bytes& data, std::int32_t index,
                          std::int32_t length) { stream.CopyIn(data, index, length); })
        .Method("GetData", &S::GetData)
        .Method("ReadString", &S::ReadString)
        .Method("ReadShort", &S::ReadShort)
        .Method("ReadInt", &S::ReadInt)
        .Method("ReadLong", &S::ReadLong)
        .Method("ReadFloat", &S::ReadFloat)
        .Method("ReadDoubld", &S::ReadDoubld)
        .Method(
            "ReadByte", +[](S& stream) { return static_cast<std::int32_t>(stream.ReadByte()); })
        .Method(
            "ReadSByte", +[](S& stream) { return static_cast<std::int32_t>(stream.ReadSByte()); })
        .Method("ReadBoolean", &S::ReadBoolean)
        .Method("WriteShort", &S::WriteShort)
        .Method("WriteInt", &S::WriteInt)
        .Method("WriteLong", &S::WriteLong)
        .Method("WriteFloat", &S::WriteFloat)
        .Method("WriteDouble", &S::WriteDouble)
        .Method(
            "WriteByte", +[](S& stream, std::int32_t value) { stream.WriteByte(static_cast<std::uint8_t>(value)); })
        .Method("WriteBoolean", &S::WriteBoolean)
        .Method(
            "WriteString", +[](S& stream, const std::string& text) { stream.WriteString(text); });
}

}  // namespace GameFrameWork::Tolvik

void RegisterNetTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::Tolvik::SocketByte>("Client.GameFrameWork.Tolvik.SocketByte");
    registry.Add<GameFrameWork::Tolvik::SocketStream>("Client.GameFrameWork.Tolvik.SocketStream");
}
