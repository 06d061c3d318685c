/*
 * Gives scripts their view of the application core. Each Reflect body fills the type builder it is
 * handed with the names under which a class's members can be reached, and RegisterCoreTypes, at
 * the end, adds those same classes to the registry under dotted "Client." names. The strings are
 * what scripts depend on: a C++ member can be renamed freely while its string stays, but a changed
 * string breaks its callers and the compiler won't notice. Lambdas stand in where a member pointer
 * can't express the call, as with overloads, fixed arguments or trailing values. A new class needs
 * both a Reflect body and a line in RegisterCoreTypes.
 */
#include "client/core/bindings.h"

#include "client/core/build/define_symbols.h"
#include "client/core/build/global_smooth_update_editor.h"
#include "client/core/commands/command_base.h"
#include "client/core/events/animation_event_dispath.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/instructions/app_frame.h"
#include "client/core/log/log_manager.h"
#include "client/core/log/test_log_manager.h"
#include "client/core/pool/pool_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/core/singleton/singleton.h"
#include "client/core/threads/thread_behavior.h"
#include "client/core/timers/timer.h"
#include "engine/reflect/registry.h"

using Engine::Defaults;
using Engine::Value;
using Engine::Varargs;

namespace GameFrameWork {

// The three fields are bound as data member pointers, so scripts work on the EventData object
// itself. No constructor is listed, so this binding offers scripts no way to make one.
void EventData::Reflect(Engine::TypeBuilder<EventData>& type) {
    type.Field("handler", &EventData::handler)
        .Field("instance", &EventData::instance)
        .Field("parmSelf", &EventData::parmSelf)
        .Method("Clear", &EventData::Clear);
}

// SendEvent and SendEventToCS are each bound twice under one name and told apart by their
// arguments. The short form supplies an empty Value as the instance and EventArgs::Empty() as the
// arguments; the long form packs whatever follows the instance into an EventArgs. So
// SendEvent("X", obj, 1, 2) reaches the bus with obj and an EventArgs built from 1 and 2.
void EventManager::Reflect(Engine::TypeBuilder<EventManager>& type) {
    // A manager made through this constructor is a separate object from the shared one, which the
    // "instance" property returns by address so that no copy is made. AddHandler's last two
    // arguments may be left out and then arrive as empty Values, while Add_LuaHandler and
    // Del_LuaHandler have no defaults.
    type.Constructor<>()
        .StaticProperty("instance", [] { return &EventManager::instance(); })
        .Method("Init", &EventManager::Init)
        .Method("IsRegister", &EventManager::IsRegister)
        .Method("isRegister_Lua", &EventManager::isRegister_Lua)
        .Method("AddHandler", &EventManager::AddHandler, Defaults(Value(), Value()))
        .Method("Add_LuaHandler", &EventManager::Add_LuaHandler)
        .Method("Del_LuaHandler", &EventManager::Del_LuaHandler)
        .Method("DelHandler", &EventManager::DelHandler)
        .Method("SendEvent", [](EventManager& bus,
                                std::string_view eventType) { bus.SendEvent(eventType, Value(), EventArgs::Empty()); })
        .Method("SendEvent", [](EventManager& bus, std::string_view eventType, const Value& instance,
                                Varargs values) { bus.SendEvent(eventType, instance, EventArgs(values)); })
        .Method("SendEventToCS",
                [](EventManager& bus, std::string_view eventType) {
                    bus.SendEventToCS(eventType, Value(), EventArgs::Empty());
                })
        .Method("SendEventToCS", [](EventManager& bus, std::string_view eventType, const Value& instance,
                                    Varargs values) { bus.SendEventToCS(eventType, instance, EventArgs(values)); });
}

// Base names Engine::Behaviour as the parent, so only the two methods this class adds are listed.
void AnimationEventDispath::Reflect(Engine::TypeBuilder<AnimationEventDispath>& type) {
    type.Base<Engine::Behaviour>()
        .Method("AnimatorEvent", &AnimationEventDispath::AnimatorEvent)
        .Method("AnimatorEventGlobal", &AnimationEventDispath::AnimatorEventGlobal);
}

void FrameWorkEventType::Reflect(Engine::TypeBuilder<FrameWorkEventType>& type) {
    type.Constant("BEFORE_ON_LOCALIZE", Value(BEFORE_ON_LOCALIZE));
}

// Walks the name and value pairs of all(), so an entry added to that table reaches scripts with no
// change here. The script name is the name in the pair, not the C++ identifier.
void InputEventType::Reflect(Engine::TypeBuilder<InputEventType>& type) {
    for (const auto& [name, value] : all()) type.Constant(name, Value(value));
}

// curTime is bound with a getter alone, so scripts can read it but have no setter to call;
// updateTime and sendTime are bound as the data members themselves. AddTimeCountEvent may be
// called without its last argument, which then arrives as an empty Value.
void ServerTimeManager::Reflect(Engine::TypeBuilder<ServerTimeManager>& type) {
    type.Constructor<>()
        .StaticProperty("instance", [] { return &ServerTimeManager::instance(); })
        .Method("InitTime", &ServerTimeManager::InitTime)
        .Method("UpdateTime", &ServerTimeManager::UpdateTime)
        .Method("AddTimeCountEvent", &ServerTimeManager::AddTimeCountEvent, Defaults(Value()))
        .Method("RemoveTimeCountEvent", &ServerTimeManager::RemoveTimeCountEvent)
        .Property("curTime", &ServerTimeManager::curTime)
        .Field("updateTime", &ServerTimeManager::updateTime)
        .Field("sendTime", &ServerTimeManager::sendTime);
}

// isRemove has a getter and no setter, so scripts can ask for the state but can't assign it.
void PoolData::Reflect(Engine::TypeBuilder<PoolData>& type) {
    type.Constructor<>()
        .Property("isRemove", &PoolData::isRemove)
        .Method("Init", &PoolData::Init)
        .Method("Destory", &PoolData::Destory)
        .Method("RemoveFromMemory", &PoolData::RemoveFromMemory);
}

// No constructor is bound, so scripts go through the shared pool manager. Add's last argument is
// optional and defaults to an empty string.
void PoolManager::Reflect(Engine::TypeBuilder<PoolManager>& type) {
    type.StaticProperty("instance", [] { return &PoolManager::instance(); })
        .Method("Add", &PoolManager::Add, Defaults(std::string()))
        .Method("ClearPool", &PoolManager::ClearPool);
}

// Scripts can get hold of the shared object, but no method or field of it is bound here.
void CSUpdateManager::Reflect(Engine::TypeBuilder<CSUpdateManager>& type) {
    type.StaticProperty("instance", [] { return &CSUpdateManager::instance(); });
}

// Init is overloaded, so a bare &LogVO::Init names no single function and the builder couldn't
// deduce its type. Each cast picks one overload by its exact signature, three strings or four, and
// must be changed along with that signature.
void LogVO::Reflect(Engine::TypeBuilder<LogVO>& type) {
    type.Constructor<>()
        .Field("version", &LogVO::version)
        .Field("time", &LogVO::time)
        .Field("logType", &LogVO::logType)
        .Field("message", &LogVO::message)
        .Field("oriMessage", &LogVO::oriMessage)
        .Method("Init", static_cast<void (LogVO::*)(std::string, std::string, std::string)>(&LogVO::Init))
        .Method("Init", static_cast<void (LogVO::*)(std::string, std::string, std::string, std::string)>(&LogVO::Init))
        .Method("toLocalString", &LogVO::toLocalString)
        .Method("toString", &LogVO::toString);
}

// DebugLog is bound as a static and needs no object; the other logging calls go through one,
// normally the shared instance. LuaLog's last argument defaults to false. The log list is
// reachable in two ways: "logDataList" calls the accessor, while "_logDataList" is the data member
// itself, so a change to that member's type also changes what scripts see.
void LogManager::Reflect(Engine::TypeBuilder<LogManager>& type) {
    type.Constructor<>()
        .StaticProperty("instance", [] { return &LogManager::instance(); })
        .Constant("NORMAL", Value(NORMAL))
        .Constant("WARNING", Value(WARNING))
        .Constant("ERROR", Value(ERROR))
        .Constant("INFO", Value(INFO))
        .Constant("RES_INFO", Value(RES_INFO))
        .Static("DebugLog", &LogManager::DebugLog)
        .Method("GetLogByDataKey", &LogManager::GetLogByDataKey)
        .Method("GetLogArrayByDataKey", &LogManager::GetLogArrayByDataKey)
        .Method("CheckString", &LogManager::CheckString)
        .Method("LuaLog", &LogManager::LuaLog, Defaults(false))
        .Method("Log", &LogManager::Log)
        .Method("AnalyticsData", &LogManager::AnalyticsData)
        .Method("LogNormal", &LogManager::LogNormal)
        .Method("LogWarning", &LogManager::LogWarning)
        .Method("LogError", &LogManager::LogError)
        .Method("LogInfo", &LogManager::LogInfo)
        .Method("LogResInfo", &LogManager::LogResInfo)
        .Method("WriteLog", &LogManager::WriteLog)
        .Method("Dispose", &LogManager::Dispose)
        .Method("IsNewLog", &LogManager::IsNewLog)
        .Property("logDataList", &LogManager::logDataList)
        .Field("_logDataList", &LogManager::_logDataList)
        .Field("isNeedWriteLog", &LogManager::isNeedWriteLog)
        .Field("OpenAllLog", &LogManager::OpenAllLog);
}

void InstructionType::Reflect(Engine::TypeBuilder<InstructionType>& type) {
    type.Constant("TYPE_SEND", Value(TYPE_SEND)).Constant("TYPE_RESIVE", Value(TYPE_RESIVE));
}

// The properties use small lambdas that reach the underscored members directly, and the unary plus
// turns each into a plain function pointer. Getters return by value, so a script gets its own copy
// of a string. serResponseType is widened to 32 bits on reading and cut to 8 on writing, so only 0
// to 255 survive a round trip: writing 300 stores 44. clientData and clientSendTime live in the
// attached SocketClientVO, so socketClientVO must be set before either is read or written, and
// replacing it changes what both return.
void Instruction::Reflect(Engine::TypeBuilder<Instruction>& type) {
    using I = Instruction;
    // The eight types follow the order of the C++ constructor's parameters and have no defaults,
    // so a change to that constructor has to be repeated here. The string "requestServerTime" is
    // spelled differently from the member behind it, _requestSeverTime; scripts see only the
    // string.
    type.Base<Engine::Object>()
        .Constructor<std::string, Value, std::string, double, Value, bool, std::int32_t, std::string>()
        .Property(
            "cmd", +[](const I& i) { return i._cmd; }, +[](I& i, std::string v) { i._cmd = std::move(v); })
        .Property(
            "type", +[](const I& i) { return i._type; }, +[](I& i, std::string v) { i._type = std::move(v); })
        .Property(
            "sysTime", +[](const I& i) { return i._sysTime; }, +[](I& i, double v) { i._sysTime = v; })
        .Property(
            "sended", +[](const I& i) { return i._sended; }, +[](I& i, bool v) { i._sended = v; })
        .Property(
            "serverData", +[](const I& i) { return i._serverData; },
            +[](I& i, Value v) { i._serverData = std::move(v); })
        .Property(
            "serResponseType", +[](const I& i) { return static_cast<std::int32_t>(i._serResponseType); },
            +[](I& i, std::int32_t v) { i._serResponseType = static_cast<std::uint8_t>(v); })
        .Property(
            "socketClientVO", +[](const I& i) { return i._socketClientVO; },
            +[](I& i, Engine::Ref<Tolvik::SocketClientVO> v) { i._socketClientVO = std::move(v); })
        .Field("socketName", &I::socketName)
        .Property(
            "requestServerTime", +[](const I& i) { return i._requestSeverTime; },
            +[](I& i, double v) { i._requestSeverTime = v; })
        .Property(
            "serverDoTime", +[](const I& i) { return i._serverDoTime; }, +[](I& i, double v) { i._serverDoTime = v; })
        .Property(
            "backType", +[](const I& i) { return i._backType; }, +[](I& i, bool v) { i._backType = v; })
        .Property(
            "byteLength", +[](const I& i) { return i._byteLength; }, +[](I& i, std::int32_t v) { i._byteLength = v; })
        .Property(
            "clientData", +[](const I& i) { return i._socketClientVO->clientData; },
            +[](I& i, Value v) { i._socketClientVO->clientData = std::move(v); })
        .Property(
            "clientSendTime", +[](const I& i) { return i._socketClientVO->clientSendTime; },
            +[](I& i, double v) { i._socketClientVO->clientSendTime = v; });
}

// SimpleInstrSend's last three arguments are optional and become an empty Value, false and 0. The
// defaults are matched by position, so adding or reordering parameters in the C++ method means
// updating this list as well.
void AppFrame::Reflect(Engine::TypeBuilder<AppFrame>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .StaticProperty("instance", [] { return &AppFrame::instance(); })
        .Field("sendCommand", &AppFrame::sendCommand)
        .Method("InitGame", &AppFrame::InitGame)
        .Method("RegisterSender", &AppFrame::RegisterSender)
        .Method("RegisterReceiver", &AppFrame::RegisterReceiver)
        .Method("SimpleInstrSend", &AppFrame::SimpleInstrSend, Defaults(Value(), false, 0))
        .Method("SendSocketInstruction", &AppFrame::SendSocketInstruction)
        .Method("Clear", &AppFrame::Clear);
}

// No constructor is bound at this level; GameCommandBase and GameLuaCommand, which build on it,
// bind their own. The three decompress functions are static, so they are called on the class and
// not on one command.
void CommandBase::Reflect(Engine::TypeBuilder<CommandBase>& type) {
    type.Base<Engine::Object>()
        .Method("RegisterHandler", &CommandBase::RegisterHandler)
        .Method("DefaultSendHandler", &CommandBase::DefaultSendHandler)
        .Method("DefaultReceiveHandler", &CommandBase::DefaultReceiveHandler)
        .Static("SetCustomDecompress", &CommandBase::SetCustomDecompress)
        .Static("getCustomDecompress", &CommandBase::getCustomDecompress)
        .Static("customDecompressMarks", &CommandBase::customDecompressMarks);
}

}  // namespace GameFrameWork

namespace Tolvik = GameFrameWork::Tolvik;

// Defined at global scope through the Tolvik alias. The parameter list is looked up in class
// scope, which is why SocketClientVO needs no prefix there. Instruction forwards its clientData
// and clientSendTime to the fields of the same name here; isShowLoading and duration are reached
// through the object itself.
void Tolvik::SocketClientVO::Reflect(Engine::TypeBuilder<SocketClientVO>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("clientData", &SocketClientVO::clientData)
        .Field("isShowLoading", &SocketClientVO::isShowLoading)
        .Field("duration", &SocketClientVO::duration)
        .Field("clientSendTime", &SocketClientVO::clientSendTime);
}

// The StaticField entries bind one variable shared by all commands, so a script that assigns one
// changes it for every command object. isBackType belongs to a single object.
void GameCommandBase::Reflect(Engine::TypeBuilder<GameCommandBase>& type) {
    type.Base<GameFrameWork::CommandBase>()
        .Constructor<>()
        .Static("Destroy", &GameCommandBase::Destroy)
        .Static("ClearWait", &GameCommandBase::ClearWait)
        .Static("Clear", &GameCommandBase::Clear)
        .Method("FlyErrorCode", &GameCommandBase::FlyErrorCode)
        .Field("isBackType", &GameCommandBase::isBackType)
        .StaticField("waitClearUd", &GameCommandBase::waitClearUd)
        .StaticField("waitOpenUd", &GameCommandBase::waitOpenUd)
        .StaticField("waitRemoveUd", &GameCommandBase::waitRemoveUd)
        .StaticField("flyWorldLua", &GameCommandBase::flyWorldLua)
        .StaticField("flyWorldFun", &GameCommandBase::flyWorldFun);
}

// "FlyErrorCode" is bound again under the name the base already uses, this time with a shorter
// argument list for scripts. With flyTxt defaulting to true, FlyErrorCode(5) becomes
// FlyErrorCode(5, true, 0) in C++. FlyErrorCodeByCustomMid is bound directly, with its last two
// arguments defaulting to true and 0.
void GameLuaCommand::Reflect(Engine::TypeBuilder<GameLuaCommand>& type) {
    type.Base<GameCommandBase>()
        .Constructor<>()
        .Method("LuaRegisterHandler", &GameLuaCommand::LuaRegisterHandler, Engine::Defaults("", Engine::Value()))
        .Method(
            "FlyErrorCode",
            +[](GameLuaCommand& command, std::int32_t result, bool flyTxt) {
                // The third argument is pinned to 0, so a script can't pass its own value through
                // this name.
                return command.FlyErrorCode(result, flyTxt, 0);
            },
            Defaults(true))
        .Method("FlyErrorCodeByCustomMid", &GameLuaCommand::FlyErrorCodeByCustomMid, Defaults(true, 0));
}

void CommandRegister::Reflect(Engine::TypeBuilder<CommandRegister>& type) {
    type.Static("Register", &CommandRegister::Register);
}

void Destination::Reflect(Engine::TypeBuilder<Destination>& type) { type.Constant("SERVER", Value(SERVER)); }

// Table-driven like InputEventType: the pairs from all() decide which constants scripts get, so
// event names are added there and not here.
void GameEventType::Reflect(Engine::TypeBuilder<GameEventType>& type) {
    for (const auto& [name, value] : all()) type.Constant(name, Value(value));
}

// These are bound as static functions, so a script calls them instead of reading a constant. Their
// answers are fixed when the C++ code is compiled.
void DefineSymbols::Reflect(Engine::TypeBuilder<DefineSymbols>& type) {
    type.Static("IsLargePacket", &DefineSymbols::IsLargePacket)
        .Static("LogEnabled", &DefineSymbols::LogEnabled)
        .Static("SkipHotUpdate", &DefineSymbols::SkipHotUpdate)
        .Static("IsEditor", &DefineSymbols::IsEditor)
        .Static("IsMobile", &DefineSymbols::IsMobile)
        .Static("IsAndroid", &DefineSymbols::IsAndroid)
        .Static("IsIOS", &DefineSymbols::IsIOS)
        .Static("IsStandalone", &DefineSymbols::IsStandalone)
        .Static("IsWebGL", &DefineSymbols::IsWebGL);
}

void GlobalSmoothUpdateEditor::Reflect(Engine::TypeBuilder<GlobalSmoothUpdateEditor>& type) {
    type.Base<Engine::Behaviour>()
        .Method("Init", &GlobalSmoothUpdateEditor::Init)
        .Method("Stop", &GlobalSmoothUpdateEditor::Stop);
}

// Nothing is bound, hence the unnamed parameter. The type is still registered, as
// "Client.TimerData", but scripts get no members from here.
void TimerData::Reflect(Engine::TypeBuilder<TimerData>&) {}

// The shared timer is reached by calling "Instance", with a capital letter, unlike the "instance"
// property of the managers above. Register is bound three times by argument count, because default
// arguments aren't part of a C++ function pointer; the shorter forms pass on only what they were
// given. Each lambda takes the callback by value and moves it on, which spares a second copy.
void Timer::Reflect(Engine::TypeBuilder<Timer>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Static("Instance", [] { return Timer::Instance(); })
        .Method("Register", [](Timer& timer, TimerCallBack callBack,
                               float interval) { return timer.Register(std::move(callBack), interval); })
        .Method("Register", [](Timer& timer, TimerCallBack callBack, float interval,
                               int repeatCount) { return timer.Register(std::move(callBack), interval, repeatCount); })
        .Method("Register",
                [](Timer& timer, TimerCallBack callBack, float interval, int repeatCount, bool ignoreTimeScale,
                   Varargs objs) {
                    // Values after ignoreTimeScale are handed on as one group. Register(cb, 0.5,
                    // 3, true, a, b) therefore passes an interval of 0.5, a repeat count of 3,
                    // true, and a group holding a and b.
                    return timer.Register(std::move(callBack), interval, repeatCount, ignoreTimeScale, objs);
                })
        .Method("UnRegister", &Timer::UnRegister)
        .Method("PauseTimer", &Timer::PauseTimer)
        .Method("ResetTimer", &Timer::ResetTimer);
}

// ClearUpdateFun and CustomUpdate act on one behaviour object, while the four statics are called
// on the class without one.
void ThreadBehavior::Reflect(Engine::TypeBuilder<ThreadBehavior>& type) {
    type.Base<Engine::Behaviour>()
        .Method("ClearUpdateFun", &ThreadBehavior::ClearUpdateFun)
        .Method("CustomUpdate", &ThreadBehavior::CustomUpdate)
        .Static("StaticUpdate", &ThreadBehavior::StaticUpdate)
        .Static("InitThread", &ThreadBehavior::InitThread)
        .Static("DestroyThread", &ThreadBehavior::DestroyThread)
        .Static("ClearAll", &ThreadBehavior::ClearAll);
}

// The registered names follow the C++ namespaces behind a "Client." prefix, so classes at global
// scope have no GameFrameWork part. Moving a class to another namespace doesn't change its string,
// and scripts keep finding it under the old name.
void RegisterCoreTypes(Engine::Registry& registry) {
    registry.Add<GameEventType>("Client.GameEventType");
    registry.Add<GameFrameWork::FrameWorkEventType>("Client.GameFrameWork.FrameWorkEventType");
    registry.Add<GameFrameWork::InputEventType>("Client.GameFrameWork.InputEventType");
    registry.Add<GameFrameWork::EventData>("Client.GameFrameWork.EventData");
    registry.Add<GameFrameWork::EventManager>("Client.GameFrameWork.EventManager");
    registry.Add<GameFrameWork::AnimationEventDispath>("Client.GameFrameWork.AnimationEventDispath");
    registry.Add<GameFrameWork::CSUpdateManager>("Client.GameFrameWork.CSUpdateManager");
    registry.Add<DefineSymbols>("Client.DefineSymbols");
    registry.Add<GlobalSmoothUpdateEditor>("Client.GlobalSmoothUpdateEditor");
    registry.Add<TimerData>("Client.TimerData");
    registry.Add<Timer>("Client.Timer");
    registry.Add<GameFrameWork::ServerTimeManager>("Client.GameFrameWork.ServerTimeManager");
    registry.Add<GameFrameWork::PoolData>("Client.GameFrameWork.PoolData");
    registry.Add<GameFrameWork::PoolManager>("Client.GameFrameWork.PoolManager");
    registry.Add<ThreadBehavior>("Client.ThreadBehavior");
    registry.Add<GameFrameWork::LogVO>("Client.GameFrameWork.LogVO");
    registry.Add<GameFrameWork::LogManager>("Client.GameFrameWork.LogManager");
    // Placed ahead of Instruction, which has a property of this type.
    registry.Add<GameFrameWork::Tolvik::SocketClientVO>("Client.GameFrameWork.Tolvik.SocketClientVO");
    registry.Add<GameFrameWork::InstructionType>("Client.GameFrameWork.InstructionType");
    registry.Add<GameFrameWork::Instruction>("Client.GameFrameWork.Instruction");
    registry.Add<GameFrameWork::AppFrame>("Client.GameFrameWork.AppFrame");
    // The command classes run from parent to child: CommandBase, GameCommandBase, then
    // GameLuaCommand. Keep a new command class below the one it names in Base.
    registry.Add<GameFrameWork::CommandBase>("Client.GameFrameWork.CommandBase");
    registry.Add<GameCommandBase>("Client.GameCommandBase");
    registry.Add<GameLuaCommand>("Client.GameLuaCommand");
    registry.Add<CommandRegister>("Client.CommandRegister");
    registry.Add<Destination>("Client.Destination");
}
