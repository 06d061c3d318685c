/*
 * Publishes the client's networking classes to scripts. Each Reflect fills an Engine::TypeBuilder
 * with the names a script may use and the C++ members behind them, and RegisterNetTypes then ties
 * each class to its full script name. A member pointer is bound directly where its signature
 * already suits scripts; a captureless lambda stands in where a signature has to be pinned down, a
 * small integer resized or an argument converted. Constants are copied into a Value at
 * registration, while properties and methods work on the live object. Exposing a new class takes
 * both a Reflect definition and a line in RegisterNetTypes.
 */
#include "client/net/buffers/socket_byte.h"
#include "client/net/codec/bit_converter_extend.h"
#include "client/net/codec/constants.h"
#include "client/net/codec/network_analyze.h"
#include "client/net/codec/network_helper.h"
#include "client/net/connection/error_code_manager.h"
#include "client/net/connection/response.h"
#include "client/net/connection/socket_connection.h"
#include "client/net/connection/socket_event.h"
#include "client/net/connection/socket_thread.h"
#include "client/net/http/http_helper.h"
#include "client/net/http/network_util.h"
#include "client/net/http/player_dto.h"
#include "client/net/legacy/network_manager.h"
#include "client/net/net_types.h"
#include "client/net/ping/ping_manager.h"
#include "engine/reflect/registry.h"

using Engine::Value;

namespace GameFrameWork::Tolvik {

// Native addresses stay on the C++ side: no script number is ever taken as one.
void SocketByte::Reflect(Engine::TypeBuilder<SocketByte>& type) {
    using B = SocketByte;
    // The + turns a captureless lambda into a plain function pointer whose parameter list fixes
    // the C++ signature a script call reaches, so SetBytesData and CopyIn take Engine::Bytes here
    // and not a pointer. Byte values cross as std::int32_t: ReadByte and ReadSByte are converted
    // on the way out, and WriteByte keeps the low eight bits on the way in, so 300 is written as
    // 44 and -1 as 255. position is registered with a setter, maxSize and realLength with getters
    // alone.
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

// Scripts can't swap this for SocketByte without changing their calls: it is constructed without
// an argument and has a separate InitStream, and its CopyIn takes three arguments where the one of
// SocketByte takes four.
void SocketStream::Reflect(Engine::TypeBuilder<SocketStream>& type) {
    using S = SocketStream;
    // WriteByte narrows as in SocketByte, so a script that passes 256 writes 0. srcBuf and Length
    // have no setter, which leaves position as the one property a script can assign.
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

// A script can construct an event from one string. type has no setter, so it can't be reassigned
// through this binding, whereas param and errorCodeId are bound as plain data members.
void SocketEvent::Reflect(Engine::TypeBuilder<SocketEvent>& type) {
    using E = SocketEvent;
    // The constants added below belong to the type and not to an event object, so a script can
    // name them without having an event at hand.
    type.Base<Engine::Object>()
        .Constructor<std::string>()
        .Property("type", &E::type)
        .Field("param", &E::param)
        .Field("errorCodeId", &E::errorCodeId)
        .Method("IsDisconnect", &E::IsDisconnect);
    // Only the first entry spells out std::pair. It fixes the element type of the whole list, and
    // the bare braces after it convert to that type; if another entry is moved to the front, it
    // has to carry the std::pair, or the type can't be deduced.
    for (auto [name, value] : {std::pair{"CONNECT", E::CONNECT},
                               {"CONNECT_FAIL", E::CONNECT_FAIL},
                               {"RE_CONECT_FAIL", E::RE_CONECT_FAIL},
                               {"DISCONNECT", E::DISCONNECT},
                               {"SEND_ERROR", E::SEND_ERROR},
                               {"HTTP_TIME_OUT_ERROR_VERSION_TIME", E::HTTP_TIME_OUT_ERROR_VERSION_TIME},
                               {"HTTP_NET_DNS_ERROR_VERSION_TIME", E::HTTP_NET_DNS_ERROR_VERSION_TIME},
                               {"HTTP_NET_DNS_ERROR_VERSION_TXT", E::HTTP_NET_DNS_ERROR_VERSION_TXT},
                               {"HTTP_NEW_DNS_ERROR_CSVERSION_TIME", E::HTTP_NEW_DNS_ERROR_CSVERSION_TIME}})
        type.Constant(name, Value(value));
    // This list deduces its value type from its own first entry, independently of the list above.
    // An entry whose value doesn't convert to that type won't compile here.
    for (auto [name, value] : {std::pair{"SOCKET_ERROR_CONNECT_CHECK", E::SOCKET_ERROR_CONNECT_CHECK},
                               {"SOCKET_ERROR_RESPONSE_ERROR", E::SOCKET_ERROR_RESPONSE_ERROR},
                               {"SOCKET_ERROR_SEND_ERROR", E::SOCKET_ERROR_SEND_ERROR},
                               {"SOCKET_ERROR_RECEIVE_UNCATCH_ERROR", E::SOCKET_ERROR_RECEIVE_UNCATCH_ERROR},
                               {"SOCKET_ERROR_CHECK_SOCKET_RESPONSE", E::SOCKET_ERROR_CHECK_SOCKET_RESPONSE},
                               {"SOCKET_ERROR_LONG_TIME_NO_RECEIVE", E::SOCKET_ERROR_LONG_TIME_NO_RECEIVE},
                               {"SOCKET_ERROR_SYSTEM_DISCONNECT", E::SOCKET_ERROR_SYSTEM_DISCONNECT},
                               {"SOCKET_SEND_LENGTH_NOT_FIT", E::SOCKET_SEND_LENGTH_NOT_FIT},
                               {"SOCKET_CONNECT_GET_DNS_FAIL", E::SOCKET_CONNECT_GET_DNS_FAIL},
                               {"SOCKET_BACK_TYPE_TIME_OUT", E::SOCKET_BACK_TYPE_TIME_OUT},
                               {"SOCKET_SEND_CHECK_STOP", E::SOCKET_SEND_CHECK_STOP},
                               {"SOCKET_THREAD_ERROR", E::SOCKET_THREAD_ERROR},
                               {"SOCKET_RECEIVE_ZERO_LENGTH", E::SOCKET_RECEIVE_ZERO_LENGTH},
                               {"SOCKET_SEND_THREAD_ERROR", E::SOCKET_SEND_THREAD_ERROR},
                               {"SOCKET_RECEIVE_THREAD_ERROR", E::SOCKET_RECEIVE_THREAD_ERROR}})
        type.Constant(name, Value(value));
}

// No constructor is registered and no property has a setter, so through this binding a script
// reads a protocol event that C++ produced and neither makes nor alters one.
void ProtocolEvent::Reflect(Engine::TypeBuilder<ProtocolEvent>& type) {
    // state() is cast to std::int32_t so that scripts get a plain number, whatever narrower or
    // enumerated type the C++ side uses.
    type.Base<Engine::Object>()
        .Constant("PROTOCOL_STATE_ERROR", Value(PROTOCOL_STATE_ERROR))
        .Property("type", &ProtocolEvent::type)
        .Property(
            "state", +[](const ProtocolEvent& event) { return static_cast<std::int32_t>(event.state()); })
        .Property("errorDesc", &ProtocolEvent::errorDesc)
        .Property("response", &ProtocolEvent::response);
}

// The two codes are stored in one byte each but shown to scripts as std::int32_t, so reading one
// back after setting it can give a different number when the value was out of range.
void Response::Reflect(Engine::TypeBuilder<Response>& type) {
    // stateCode is cut to a signed byte, with a range of -128 to 127: setting 200 stores -56.
    // serResponseType is cut to an unsigned byte, with a range of 0 to 255: setting 200 keeps 200,
    // but 256 stores 0. The other members are bound directly and go through no such cast here.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("cmd", &Response::cmd)
        .Field("sn", &Response::sn)
        .Property(
            "stateCode", +[](const Response& r) { return static_cast<std::int32_t>(r.stateCode); },
            +[](Response& r, std::int32_t value) { r.stateCode = static_cast<std::int8_t>(value); })
        .Property(
            "serResponseType", +[](const Response& r) { return static_cast<std::int32_t>(r.serResponseType); },
            +[](Response& r, std::int32_t value) { r.serResponseType = static_cast<std::uint8_t>(value); })
        .Field("instruction", &Response::instruction)
        .Field("isPool", &Response::isPool)
        .Method("Dispose", &Response::Dispose);
}

// Holds constants alone: neither a base nor a constructor is registered, so scripts use the type
// as a table of names.
void ResponseType::Reflect(Engine::TypeBuilder<ResponseType>& type) {
    // The cast gives every entry the type std::int32_t, which is also what the stateCode property
    // of Response returns, so a script compares like with like.
    for (auto [name, value] : {std::pair{"RESPONSE_CODE_SUCCESS", RESPONSE_CODE_SUCCESS},
                               {"RESPONSE_CODE_RESOLVE_ERROR", RESPONSE_CODE_RESOLVE_ERROR},
                               {"RESPONSE_CODE_NO_RIGHT", RESPONSE_CODE_NO_RIGHT},
                               {"RESPONSE_CODE_AUTH_CODE_ERROR", RESPONSE_CODE_AUTH_CODE_ERROR},
                               {"RESPONSE_CODE_SERVER_CLOSED", RESPONSE_CODE_SERVER_CLOSED},
                               {"RESPONSE_CODE_TIME_OUT", RESPONSE_CODE_TIME_OUT},
                               {"UNKNOWN_CMD", UNKNOWN_CMD},
                               {"UNKNOWN_SERVER", UNKNOWN_SERVER},
                               {"NETWORK_ERROR", NETWORK_ERROR},
                               {"RESPONSE_CODE_ERROR", RESPONSE_CODE_ERROR}})
        type.Constant(name, Value(static_cast<std::int32_t>(value)));
    // These two stay out of the loop and are passed without the cast, so each Value is built from
    // the constant's own C++ type.
    type.Constant("PACKET_HEAD_ID", Value(PACKET_HEAD_ID))
        .Constant("PACKET_HEAD_ID_LENGTH", Value(PACKET_HEAD_ID_LENGTH));
}

// Plain data for scripts: a request is created empty and its members are filled in one by one. No
// method is registered, so sending has to go through another class.
void Request::Reflect(Engine::TypeBuilder<Request>& type) {
    // All four entries are data members, so assigning one runs no setter code that could check or
    // adjust the value.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("sn", &Request::sn)
        .Field("sendSysTime", &Request::sendSysTime)
        .Field("cmd", &Request::cmd)
        .Field("value", &Request::value);
}

// Keeps a request together with its bytes, a sequence number and a creation time, so a script that
// inspects one record sees both the request object and its byte form.
void SocketSendState::Reflect(Engine::TypeBuilder<SocketSendState>& type) {
    // request and bytes are separate members. Assigning one from a script leaves the other as it
    // was, because neither goes through a setter.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("sendSn", &SocketSendState::sendSn)
        .Field("request", &SocketSendState::request)
        .Field("createTime", &SocketSendState::createTime)
        .Field("bytes", &SocketSendState::bytes);
}

// Scripts reach the pool through the instance property alone, since no constructor is registered.
void SocketResponsePool::Reflect(Engine::TypeBuilder<SocketResponsePool>& type) {
    // instance() yields a reference, so its address is taken to give scripts a pointer to the
    // shared pool and not a copy. AddVO receives a raw Response pointer from the script call and
    // wraps it in an Engine::Ref, the type the pool's own AddVO is given.
    type.Base<Engine::Object>()
        .StaticProperty("instance", [] { return &SocketResponsePool::instance(); })
        .Method("GetVO", &SocketResponsePool::GetVO)
        .Method(
            "AddVO", +[](SocketResponsePool& pool, Response* data) { pool.AddVO(Engine::Ref<Response>(data)); });
}

// Constants alone, with no object behind them.
void SocketThreadState::Reflect(Engine::TypeBuilder<SocketThreadState>& type) {
    // The values are copied into the type at registration. They name the states but don't tell a
    // script which one a thread is in at the moment.
    type.Constant("DESTROY", Value(DESTROY)).Constant("INIT", Value(INIT)).Constant("RUNNING", Value(RUNNING));
}

// The scripts' access to the shared connection. They set the two event handlers here, then
// connect, send, dispatch and disconnect through the methods, all on the one object that instance
// returns.
void SocketConnection::Reflect(Engine::TypeBuilder<SocketConnection>& type) {
    using C = SocketConnection;
    // The handlers and backType are registered with setter functions, so an assignment from a
    // script runs C++ code and isn't a bare store. GetResponsesCount is a property in spite of its
    // verb: scripts read it without calling it. connected, socket and responese have getters
    // alone, so a script can look at the connection's state but can't overwrite it here.
    type.Base<Engine::Object>()
        .StaticProperty("instance", [] { return &SocketConnection::instance(); })
        .Constant("STREAM_BUF_LEN", Value(STREAM_BUF_LEN))
        .Constant("MAX_RESPONSE_HANDLE_NUM", Value(MAX_RESPONSE_HANDLE_NUM))
        .Field("analyze", &C::analyze)
        .Field("serverRealIP", &C::serverRealIP)
        .Property("socketEventHandler", &C::socketEventHandler, &C::SetSocketEventHandler)
        .Property("protocolEventHandler", &C::protocolEventHandler, &C::SetProtocolEventHandler)
        .Property("connected", &C::connected)
        .Property("socket", &C::socket)
        .Property("GetResponsesCount", &C::GetResponsesCount)
        .Property("responese", &C::responese)
        .Property("backType", &C::backType, &C::SetBackType)
        .Method("Connect", &C::Connect)
        .Method("SendMsg", &C::SendMsg)
        .Method("DispatchResponse", &C::DispatchResponse)
        .Method("Disconnect", &C::Disconnect)
        .Method("ClearEvent", &C::ClearEvent)
        .Method("SocketSendError", &C::SocketSendError)
        .Method("isMainThread", &C::isMainThread)
        .Method("ParseJsonString", &C::ParseJsonString)
        .Method("DecompressCustomObjectByString", &C::DecompressCustomObjectByString);
}

}  // namespace GameFrameWork::Tolvik

namespace GameFrameWork {

// With no constructor and no setter, a script can't make a task or mark one as finished through
// this binding.
void HttpTask::Reflect(Engine::TypeBuilder<HttpTask>& type) {
    // Both are properties, so each read asks the task again; a script that waits has to read
    // IsCompleted repeatedly and not keep the first answer.
    type.Base<Engine::Object>().Property("IsCompleted", &HttpTask::IsCompleted).Property("Result", &HttpTask::Result);
}

// Called on the type itself, since no instance is registered.
void HttpHelper::Reflect(Engine::TypeBuilder<HttpHelper>& type) {
    // The functions are bound by address, and a function pointer carries no default arguments, so
    // any default in a C++ declaration doesn't reach scripts by this route.
    type.Static("Get", &HttpHelper::Get).Static("Post", &HttpHelper::Post);
}

// A set of static functions. No base or constructor is registered, so there is no object for a
// script to hold.
void NetworkUtil::Reflect(Engine::TypeBuilder<NetworkUtil>& type) {
    // Each entry needs a single, unambiguous C++ function: adding an overload of one of these
    // names would make its address ambiguous here and call for a lambda, as in NetworkHelper.
    type.Static("CheckNetwork", &NetworkUtil::CheckNetwork)
        .Static("NetworkError", &NetworkUtil::NetworkError)
        .Static("GetMacAddress", &NetworkUtil::GetMacAddress)
        .Static("IsIPAddress", &NetworkUtil::IsIPAddress)
        .Static("GetIPFromDomain", &NetworkUtil::GetIPFromDomain);
}

// Can be created empty by a script, filled through its fields and then asked for its map.
void KingInfo::Reflect(Engine::TypeBuilder<KingInfo>& type) {
    // Fields give direct access to the members, so getMap is the only registered entry that runs
    // code of the class.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("kingTitle", &KingInfo::kingTitle)
        .Field("kingServer", &KingInfo::kingServer)
        .Field("kingExpireTime", &KingInfo::kingExpireTime)
        .Method("getMap", &KingInfo::getMap);
}

// The registered name of every field equals the C++ member name. The string is what scripts depend
// on, so renaming a member in C++ needs no script change as long as the string stays the same.
void PlayerDto::Reflect(Engine::TypeBuilder<PlayerDto>& type) {
    using P = PlayerDto;
    // getMap takes no default here, unlike the one of PlayerResultDto.
    type.Base<Engine::Object>().Constructor<>().Method("getMap", &P::getMap);
    // A second statement on the same builder, so these fields join the constructor and getMap
    // above. The list is kept by hand: a member added to PlayerDto stays out of reach for scripts
    // until it gets an entry here.
    type.Field("playerId", &P::playerId)
        .Field("playerName", &P::playerName)
        .Field("headId", &P::headId)
        .Field("frameId", &P::frameId)
        .Field("headUrl", &P::headUrl)
        .Field("sceneServer", &P::sceneServer)
        .Field("roleServer", &P::roleServer)
        .Field("food", &P::food)
        .Field("wood", &P::wood)
        .Field("stone", &P::stone)
        .Field("mine", &P::mine)
        .Field("gold", &P::gold)
        .Field("crystal", &P::crystal)
        .Field("crystalVoucher", &P::crystalVoucher)
        .Field("unionCoin", &P::unionCoin)
        .Field("power", &P::power)
        .Field("spirit", &P::spirit)
        .Field("rmb", &P::rmb)
        .Field("level", &P::level)
        .Field("exp", &P::exp)
        .Field("nickName", &P::nickName)
        .Field("lordHeroId", &P::lordHeroId)
        .Field("lastAutoAddPowerTime", &P::lastAutoAddPowerTime)
        .Field("lastAutoAddSpiritTime", &P::lastAutoAddSpiritTime)
        .Field("usePowerItemCount", &P::usePowerItemCount)
        .Field("foodTime", &P::foodTime)
        .Field("stoneTime", &P::stoneTime)
        .Field("woodTime", &P::woodTime)
        .Field("mineTime", &P::mineTime)
        .Field("goldTime", &P::goldTime)
        .Field("unionId", &P::unionId)
        .Field("firstJoinUnion", &P::firstJoinUnion)
        .Field("firstRename", &P::firstRename)
        .Field("ability", &P::ability)
        .Field("dayRefreshTime", &P::dayRefreshTime)
        .Field("registerTime", &P::registerTime)
        .Field("kingInfo", &P::kingInfo)
        .Field("lairdStatus", &P::lairdStatus)
        .Field("lairdDieTime", &P::lairdDieTime)
        .Field("lang", &P::lang)
        .Field("newStep", &P::newStep)
        .Field("killSoldier", &P::killSoldier)
        .Field("cidSet", &P::cidSet)
        .Field("dragonExp", &P::dragonExp)
        .Field("dragonSoul", &P::dragonSoul)
        .Field("accountBind", &P::accountBind)
        .Field("recommendUnion", &P::recommendUnion);
}

// Wraps an outcome and its content, and lets scripts call getMap with or without its last
// argument.
void PlayerResultDto::Reflect(Engine::TypeBuilder<PlayerResultDto>& type) {
    // A pointer to getMap can't carry a default argument, so Engine::Defaults supplies it: when a
    // script leaves the last argument out, getMap receives an empty Value in its place.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("result", &PlayerResultDto::result)
        .Field("content", &PlayerResultDto::content)
        .Method("getMap", &PlayerResultDto::getMap, Engine::Defaults(Value()))
        .Method("GetUnSerializable", &PlayerResultDto::GetUnSerializable);
}

// Scripts can create one themselves, unlike CustomPing below, which has no registered constructor.
void PingVO::Reflect(Engine::TypeBuilder<PingVO>& type) {
    // Construction takes no arguments and Init is a separate method, so creating the object from a
    // script doesn't by itself run Init.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("ip", &PingVO::ip)
        .Field("time", &PingVO::time)
        .Method("ToUploadString", &PingVO::ToUploadString)
        .Method("isPingOut", &PingVO::isPingOut)
        .Method("Init", &PingVO::Init);
}

// A script works with a ping it is handed: it can update, recreate or destroy it, but no
// constructor is registered.
void CustomPing::Reflect(Engine::TypeBuilder<CustomPing>& type) {
    // RoundTripTime, IsDone and TimeSinceCreation are getters that run on each read, so two reads
    // may differ. pingTime is a stored member and changes only when something assigns it.
    type.Base<Engine::Object>()
        .Constant("FENGE", Value(FENGE))
        .Field("pingTime", &CustomPing::pingTime)
        .Property("RoundTripTime", &CustomPing::RoundTripTime)
        .Property("IsDone", &CustomPing::IsDone)
        .Property("TimeSinceCreation", &CustomPing::TimeSinceCreation)
        .Method("UpdatePing", &CustomPing::UpdatePing)
        .Method("ReCreate", &CustomPing::ReCreate)
        .Method("Destroy", &CustomPing::Destroy);
}

// Unlike the pool and the connection, whose instance is fixed, the instance here can be assigned
// by scripts, and this class derives from Engine::Behaviour.
void PingManager::Reflect(Engine::TypeBuilder<PingManager>& type) {
    // instance is a holder, so the getter unwraps it to a raw pointer and the setter stores a new
    // manager in it; a pointer that a script kept from earlier doesn't follow such a change.
    // TIMEOUT is registered by address as a static field, so it refers to the variable itself,
    // where a constant would be a copy made at registration.
    type.Base<Engine::Behaviour>()
        .StaticProperty(
            "instance", [] { return instance.get(); }, [](PingManager* manager) { instance = manager; })
        .StaticField("TIMEOUT", &PingManager::TIMEOUT)
        .Field("preTime", &PingManager::preTime)
        .Field("preTimeCheckNet", &PingManager::preTimeCheckNet)
        .Field("updateTime", &PingManager::updateTime)
        .Field("checkNetTime", &PingManager::checkNetTime)
        .Field("allPing", &PingManager::allPing)
        .Field("cacheList", &PingManager::cacheList)
        .Property("ipAllString", &PingManager::ipAllString)
        .Method("StartGetIp", &PingManager::StartGetIp)
        .Method("InitExtraIP", &PingManager::InitExtraIP)
        .Method("GetPingVO", &PingManager::GetPingVO);
}

// A shared lookup object for scripts.
void ErrorCodeManager::Reflect(Engine::TypeBuilder<ErrorCodeManager>& type) {
    // The address of the shared object is returned, and there is neither a setter nor a
    // constructor, so scripts can't replace it or make a second one.
    type.Base<Engine::Object>()
        .StaticProperty("instance", [] { return &ErrorCodeManager::instance(); })
        .Method("GetErrorCodeTxt", &ErrorCodeManager::GetErrorCodeTxt);
}

}  // namespace GameFrameWork

namespace Ulk::Network {

// Makes the C++ sizes and counts readable in scripts, so that they needn't repeat the numbers.
void Constants::Reflect(Engine::TypeBuilder<Constants>& type) {
    // Each Value is built from the C++ constant itself, so a change to the constant reaches
    // scripts with the next build and needs no edit here.
    type.Constant("MAX_RECEIVE_SIZE", Value(MAX_RECEIVE_SIZE))
        .Constant("DEFAULT_CACHE_BUFF_SIZE", Value(DEFAULT_CACHE_BUFF_SIZE))
        .Constant("MAGIC_COUNT", Value(MAGIC_COUNT))
        .Constant("HEAD_COUNT", Value(HEAD_COUNT))
        .Constant("SUMMARY_COUNT", Value(SUMMARY_COUNT))
        .Constant("CMD_COUNT", Value(CMD_COUNT))
        .Constant("DATA_COUNT", Value(DATA_COUNT));
}

// Static helpers, called on the type and not on an object.
void NetworkHelper::Reflect(Engine::TypeBuilder<NetworkHelper>& type) {
    // Compress and Decompress go through lambdas that fix a signature of one Engine::Bytes
    // argument. Taking their address directly would expose any further parameters and would fail
    // if the name were overloaded. The others are bound as they are.
    type.Static("NeedCompress", &NetworkHelper::NeedCompress)
        .Static(
            "Compress", +[](const Engine::Bytes& bytes) { return NetworkHelper::Compress(bytes); })
        .Static(
            "Decompress", +[](const Engine::Bytes& bytes) { return NetworkHelper::Decompress(bytes); })
        .Static("Log", &NetworkHelper::Log)
        .Static("LogWarning", &NetworkHelper::LogWarning)
        .Static("LogError", &NetworkHelper::LogError);
}

// Scripts can create their own codec, and calls on it work on that object's members, remainBytes
// among them, so separate streams of data should each have their own.
void NetworkAnalyze::Reflect(Engine::TypeBuilder<NetworkAnalyze>& type) {
    using A = NetworkAnalyze;
    // sndKey, rcvKey and the counts have getters alone, while remainBytes and tempRemainBytes are
    // bound as members. Encode and Decode use lambdas to present script-friendly types: text,
    // Engine::Bytes and delegates.
    type.Base<Engine::Object>()
        .Constructor<>()
        .Constant("FRAME_MAGIC", Value(FRAME_MAGIC))
        .Field("remainBytes", &A::remainBytes)
        .Field("tempRemainBytes", &A::tempRemainBytes)
        .Property("sndKey", &A::sndKey)
        .Property("rcvKey", &A::rcvKey)
        .Property("cmdByteCount", &A::cmdByteCount)
        .Property("dataLength", &A::dataLength)
        .Property("packageLength", &A::packageLength)
        .Method("Clear", &A::Clear)
        .Method(
            "Encode",
            +[](A& codec, const std::string& cmd, const Engine::Bytes& obj) { return codec.Encode(cmd, obj); })
        .Method(
            "Decode", +[](A& codec, const Engine::Bytes& message, std::int32_t length,
                          Engine::Delegate<void(std::string, Engine::Bytes)> success,
                          Engine::Delegate<void(std::string, std::string)> error) {
                // The two inner lambdas capture success and error by reference, and those are
                // parameters of the outer lambda, so they are valid only until this call returns.
                // Decode must therefore invoke the callbacks before it returns and must not store
                // them. The data is moved on to the script's delegate to spare a copy, so Decode
                // can't count on its contents afterwards; the command is a const reference and is
                // copied.
                codec.Decode(
                    message, length,
                    [&](const std::string& cmd, Engine::Bytes&& data) { success(cmd, std::move(data)); },
                    [&](const std::string& cmd, const std::string& text) { error(cmd, text); });
            });
}

// Shows scripts the counters of this behaviour; no method is registered.
void NetworkPing::Reflect(Engine::TypeBuilder<NetworkPing>& type) {
    // pingCurrentTimes and networkErrorTimes are live members of the object, whereas pingAllTimes
    // is a constant of the type.
    type.Base<Engine::Behaviour>()
        .Field("IP", &NetworkPing::IP)
        .Field("pingCurrentTimes", &NetworkPing::pingCurrentTimes)
        .Field("networkErrorTimes", &NetworkPing::networkErrorTimes)
        .Constant("pingAllTimes", Value(pingAllTimes));
}

// The shared manager is obtained by calling Instance(), not by reading an instance property as
// with SocketConnection.
void NetworkManager::Reflect(Engine::TypeBuilder<NetworkManager>& type) {
    using M = NetworkManager;
    // IP and Port have getters alone. isRunning and isConnecting are assigned through setter
    // functions, and the four on... members are bound as fields.
    type.Base<Engine::Behaviour>()
        .Static("Instance", [] { return NetworkManager::Instance(); })
        .Property("IP", &M::IP)
        .Property("Port", &M::Port)
        .Property("isRunning", &M::isRunning, &M::SetRunning)
        .Property("isConnecting", &M::isConnecting, &M::SetConnecting)
        .Field("analyze", &M::analyze)
        .Field("onConnectSuccessed", &M::onConnectSuccessed)
        .Field("onConnectFailed", &M::onConnectFailed)
        .Field("onDisconnected", &M::onDisconnected)
        .Field("onReceiveMessage", &M::onReceiveMessage)
        .Method("RegisterEvent", &M::RegisterEvent)
        .Method("Connect", &M::Connect)
        // The same signature as the component's SendMessage(method, value), so that this one, the most derived,
        // wins for text and bytes alike rather than tie with it.
        .Method(
            "SendMessage",
            +[](M& self, const std::string& cmd, const Engine::Value& data) {
                // The argument arrives as an untyped Value and becomes Engine::Bytes here, so the
                // C++ overload is chosen by that one type, whatever kind of value the script
                // passed.
                self.SendMessage(cmd, Engine::FromValue<Engine::Bytes>(data));
            })
        .Method("DisConnect", &M::DisConnect)
        .Method("DisConnect_Editor", &M::DisConnect_Editor)
        .Method("DispatchMessage", &M::DispatchMessage);
}

}  // namespace Ulk::Network

// Results are widened to types that scripts can hold without losing the sign or range, except for
// the unsigned 64-bit case.
void BitConverterExtend::Reflect(Engine::TypeBuilder<BitConverterExtend>& type) {
    using B = BitConverterExtend;
    using Ints = std::int32_t;
    // Each lambda picks one C++ signature; of GetBytes, the one called with a double is exposed.
    // ToUInt16 goes to 32 bits, so 65535 stays 65535, and ToUInt32 goes to 64 bits, so 4294967295
    // stays positive. ToUInt64 has no wider type to go to: values from 2^63 upwards come out
    // negative, and the largest one, 18446744073709551615, reaches the script as -1.
    type.Static(
            "GetBytes", +[](double value) { return B::GetBytes(value); })
        .Static(
            "ToInt16", +[](const Engine::Bytes& b, Ints at) { return static_cast<std::int32_t>(B::ToInt16(b, at)); })
        .Static(
            "ToUInt16", +[](const Engine::Bytes& b, Ints at) { return static_cast<std::int32_t>(B::ToUInt16(b, at)); })
        .Static(
            "ToInt32", +[](const Engine::Bytes& b, Ints at) { return B::ToInt32(b, at); })
        .Static(
            "ToUInt32", +[](const Engine::Bytes& b, Ints at) { return static_cast<std::int64_t>(B::ToUInt32(b, at)); })
        .Static(
            "ToInt64", +[](const Engine::Bytes& b, Ints at) { return B::ToInt64(b, at); })
        .Static(
            "ToUInt64", +[](const Engine::Bytes& b, Ints at) { return static_cast<std::int64_t>(B::ToUInt64(b, at)); })
        .Static(
            "ToSingle", +[](const Engine::Bytes& b, Ints at) { return B::ToSingle(b, at); })
        .Static(
            "ToDouble", +[](const Engine::Bytes& b, Ints at) { return B::ToDouble(b, at); })
        .Static(
            "CopyAndReverse", +[](const Engine::Bytes& b, Ints at, Ints len) { return B::CopyAndReverse(b, at, len); });
}

// Gives each class the full name that scripts look it up by. The name is a literal and isn't
// derived from the C++ namespace, so moving a class in C++ leaves scripts alone, while editing a
// string here breaks those that use it.
void RegisterNetTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::Tolvik::SocketByte>("Client.GameFrameWork.Tolvik.SocketByte");
    registry.Add<GameFrameWork::Tolvik::SocketStream>("Client.GameFrameWork.Tolvik.SocketStream");
    registry.Add<Ulk::Network::Constants>("Client.Ulk.Network.Constants");
    registry.Add<Ulk::Network::NetworkHelper>("Client.Ulk.Network.NetworkHelper");
    registry.Add<Ulk::Network::NetworkAnalyze>("Client.Ulk.Network.NetworkAnalyze");
    registry.Add<BitConverterExtend>("Client.BitConverterExtend");
    registry.Add<GameFrameWork::Tolvik::SocketEvent>("Client.GameFrameWork.Tolvik.SocketEvent");
    registry.Add<GameFrameWork::Tolvik::ProtocolEvent>("Client.GameFrameWork.Tolvik.ProtocolEvent");
    registry.Add<GameFrameWork::Tolvik::Response>("Client.GameFrameWork.Tolvik.Response");
    registry.Add<GameFrameWork::Tolvik::ResponseType>("Client.GameFrameWork.Tolvik.ResponseType");
    registry.Add<GameFrameWork::Tolvik::Request>("Client.GameFrameWork.Tolvik.Request");
    registry.Add<GameFrameWork::Tolvik::SocketSendState>("Client.GameFrameWork.Tolvik.SocketSendState");
    registry.Add<GameFrameWork::Tolvik::SocketResponsePool>("Client.GameFrameWork.Tolvik.SocketResponsePool");
    registry.Add<GameFrameWork::Tolvik::SocketThreadState>("Client.GameFrameWork.Tolvik.SocketThreadState");
    registry.Add<GameFrameWork::Tolvik::SocketConnection>("Client.GameFrameWork.Tolvik.SocketConnection");
    registry.Add<GameFrameWork::ErrorCodeManager>("Client.GameFrameWork.ErrorCodeManager");
    registry.Add<GameFrameWork::HttpTask>("Client.GameFrameWork.HttpTask");
    // From here the script name and the C++ namespace can differ: HttpHelper, NetworkUtil and the
    // three data classes after them live in GameFrameWork but are registered directly under
    // Client, while HttpTask above keeps the longer name.
    registry.Add<GameFrameWork::HttpHelper>("Client.HttpHelper");
    registry.Add<GameFrameWork::NetworkUtil>("Client.NetworkUtil");
    registry.Add<GameFrameWork::KingInfo>("Client.KingInfo");
    registry.Add<GameFrameWork::PlayerDto>("Client.PlayerDto");
    registry.Add<GameFrameWork::PlayerResultDto>("Client.PlayerResultDto");
    registry.Add<GameFrameWork::PingVO>("Client.GameFrameWork.PingVO");
    registry.Add<GameFrameWork::CustomPing>("Client.GameFrameWork.CustomPing");
    registry.Add<GameFrameWork::PingManager>("Client.GameFrameWork.PingManager");
    // Enumerators are listed by hand, so a new DisconnectType value has no name in scripts until
    // an Item is added for it.
    registry.Enum<Ulk::Network::DisconnectType>("Client.Ulk.Network.DisconnectType")
        .Item("None", Ulk::Network::DisconnectType::None)
        .Item("Initiative", Ulk::Network::DisconnectType::Initiative)
        .Item("SendMessage", Ulk::Network::DisconnectType::SendMessage)
        .Item("ReceiveMessage", Ulk::Network::DisconnectType::ReceiveMessage)
        .Item("PingTimeout", Ulk::Network::DisconnectType::PingTimeout)
        .Item("Summary", Ulk::Network::DisconnectType::Summary);
    registry.Add<Ulk::Network::NetworkPing>("Client.Ulk.Network.NetworkPing");
    registry.Add<Ulk::Network::NetworkManager>("Client.Ulk.Network.NetworkManager");
}
