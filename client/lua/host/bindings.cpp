/*
 * Tells the reflection registry which C++ members Lua scripts can reach and under which names.
 * RegisterLuaHostTypes is the entry point: it adds three host classes under their dotted names and
 * passes the same registry on to the component, database and tween registrations. The Reflect
 * functions list a class's members on a type builder, either as direct member pointers or through
 * small lambdas that adapt arguments and results. Little logic lives here beyond argument checks
 * and choosing between overloads, so the strings are the contract with the scripts.
 */
#include "client/lua/api/script_api_classes.h"
#include "client/lua/components/lua_component_types.h"
#include "client/lua/db/lua_db_types.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/host_types.h"
#include "client/lua/host/lua_manager.h"
#include "client/lua/tween/tween_setting_types.h"
#include "engine/base/error.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

using Engine::Value;
using Engine::Varargs;

}  // namespace

// Scripts look members up by these strings, so the unusual spellings, such as scriptScopeTalbe,
// destoryCommonRes and CreatLuaTable, must stay as they are even if a C++ member is renamed. The
// entries listed here are all static, so scripts need no instance of the class to use them.
void LuaManager::Reflect(Engine::TypeBuilder<LuaManager>& type) {
    using L = LuaManager;
    // The lambdas serve several ends. Some give a fixed parameter list or drop a result; InitLua
    // wraps the script callback so that it is called without arguments. The luaSvr property
    // exposes no object, just a boolean that is true while the server exists and is not closed.
    // HandleLogAsync has three defaults for its last three parameters, so a call with just the
    // text and the type logs with an empty file name and both flags false. StringToCJson and
    // ByteToPbTable ignore their arguments and return an empty value.
    type.StaticField("USE_OBB", &L::USE_OBB)
        .StaticField("OPEN_DYNAMIC_DOWN", &L::OPEN_DYNAMIC_DOWN)
        .StaticField("isOutNetwork", &L::isOutNetwork)
        .StaticField("isDebugDevelop", &L::isDebugDevelop)
        .StaticField("isShowLog", &L::isShowLog)
        .StaticField("isGuid", &L::isGuid)
        .StaticField("isWorldNetwork", &L::isWorldNetwork)
        .StaticProperty("isShowFPS", &L::isShowFPS, &L::SetShowFPS)
        .StaticProperty("isInitLua", &L::isInitLua)
        .StaticField("mainTable", &L::mainTable)
        .StaticField("scriptScopeTalbe", &L::scriptScopeTalbe)
        .StaticField("gamePublicManger", &L::gamePublicManger)
        .StaticField("addLuaUpdate", &L::addLuaUpdate)
        .StaticField("removeLuaUpdate", &L::removeLuaUpdate)
        .StaticField("addLuaLateUpdate", &L::addLuaLateUpdate)
        .StaticField("removeLuaLateUpdate", &L::removeLuaLateUpdate)
        .StaticField("addLuaFixedUpdate", &L::addLuaFixedUpdate)
        .StaticField("removeLuaFixedUpdate", &L::removeLuaFixedUpdate)
        .StaticField("addLuaOnRenderFun", &L::addLuaOnRenderFun)
        .StaticField("removeLuaOnRenderFun", &L::removeLuaOnRenderFun)
        .StaticField("mainUpdate", &L::mainUpdate)
        .StaticField("mainLateUpdate", &L::mainLateUpdate)
        .StaticField("mainFixUpdate", &L::mainFixUpdate)
        .StaticField("mainOnRenderObject", &L::mainOnRenderObject)
        .StaticField("destoryCommonRes", &L::destoryCommonRes)
        .StaticField("cjsonByteToCJson", &L::cjsonByteToCJson)
        .StaticField("initLuaProgress", &L::initLuaProgress)
        .StaticField("bgTimeout", &L::bgTimeout)
        .StaticField("maxBgTimeout", &L::maxBgTimeout)
        .StaticField("socketResponseCount", &L::socketResponseCount)
        .StaticField("startupTime", &L::startupTime)
        .StaticField("OpenPadMode", &L::OpenPadMode)
        .StaticField("PadModeState", &L::PadModeState)
        .StaticField("ScreenScaleVer", &L::ScreenScaleVer)
        .StaticField("EmptyByteArray", &L::EmptyByteArray)
        .StaticField("isLuaDisposed", &L::isLuaDisposed)
        .StaticField("windowsTopAnchorSize", &L::windowsTopAnchorSize)
        .StaticField("clickPsV3", &L::clickPsV3)
        .StaticField("clickPsV3_Ori", &L::clickPsV3_Ori)
        .StaticField("clickPs", &L::clickPs)
        .StaticField("DictPathToMetaTable", &L::DictPathToMetaTable)
        .StaticField("combineLua", &L::combineLua)
        .StaticField("reduceStringList", &L::reduceStringList)
        .Static("CheckSSLError", &L::CheckSSLError)
        .Static("ReduceHttps", &L::ReduceHttps)
        .StaticProperty(
            "luaSvr", +[] { return L::luaSvr != nullptr && !L::luaSvr->closed(); })
        .Static(
            "InitLua", +[](const Engine::Ref<Engine::LuaFunction>& callback,
                           const std::string& path) { L::InitLua([callback] { callback->Call({}); }, path); })
        .Static(
            "Start", +[](const std::string& path) { return L::Start(path); })
        .Static("RunMain", &L::RunMain)
        .Static("CleanUTF8Bom", &L::CleanUTF8Bom)
        .Static(
            "ReadCombineLua", +[](const std::string& path) { L::ReadCombineLua(path); })
        .Static("IsOpenCombine", &L::IsOpenCombine)
        .Static("GetIsUlvexVersion", &L::GetIsUlvexVersion)
        .Static(
            "HandlerLuaCombine", +[](const std::string& root, bool remove,
                                     const Value& extra) { L::HandlerLuaCombine(root, remove, extra); })
        .Static(
            "WriteCombineLua",
            +[](const std::string& root, const std::string& sourcePath, const std::string& sourceFile,
                const std::string& target, const Value& ignore,
                const Value& extra) { return L::WriteCombineLua(root, sourcePath, sourceFile, target, ignore, extra); })
        .Static("DestoryLua", &L::DestoryLua)
        .Static("ClearFileBuff", &L::ClearFileBuff)
        .Static("GetStartupCost", &L::GetStartupCost)
        .Static(
            "HandleLogAsync",
            +[](const std::string& logString, const std::string& logType, const std::string& filename,
                bool isPackPreLog,
                bool isLogTime) { L::HandleLogAsync(logString, logType, filename, isPackPreLog, isLogTime); },
            Engine::Defaults("", false, false))
        // One overload: a nil argument must not be ambiguous between the path and the object forms.
        .Static(
            "GetLuaTable",
            +[](const Value& key) -> L::TableRef {
                // A nil key yields a null table instead of an error, so scripts can pass on a
                // lookup that found nothing.
                if (key.IsNone()) return nullptr;
                // Whatever is not an object is read as text and taken as a module path; this must
                // come before the casts, which need an object.
                if (key.kind() != Engine::ValueKind::Object) return L::GetLuaTable(key.AsText());
                // The cast does two jobs: it tests the object's real class, and the resulting
                // pointer type picks the matching GetLuaTable overload.
                if (auto* object = dynamic_cast<Engine::SceneObject*>(key.AsObject())) {
                    return L::GetLuaTable(object);
                }
                // Components come through the same script argument as scene objects but have an
                // overload of their own, so they need a second cast.
                if (auto* component = dynamic_cast<Engine::Component*>(key.AsObject())) {
                    return L::GetLuaTable(component);
                }
                // Reached by objects of any other class, for which no overload is chosen; the
                // script gets an error instead of a silent nil.
                throw Engine::Error("GetLuaTable takes a module path, a scene object or a component");
            })
        .Static("CreatLuaTable", &L::CreatLuaTable)
        .Static("CreatLuaArray", &L::CreatLuaArray)
        .Static("GetLuaGamePublicManager", &L::GetLuaGamePublicManager)
        .Static(
            "SimpleInstrSend",
            +[](const std::string& command, const Engine::Bytes& payload, const Value& clientData, bool showLoading,
                float timeOut) { L::SimpleInstrSend(command, payload, clientData, showLoading, timeOut); })
        .Static("GetJsonData", &L::GetJsonData)
        .Static("GetJsonDataByLuaByteAry", &L::GetJsonDataByLuaByteAry)
        .Static("GetLuaJsonData", &L::GetLuaJsonData)
        .Static("GetLuaJsonDataByLuaByteAry", &L::GetLuaJsonDataByLuaByteAry)
        .Static("GetSinplePropertyByLuaByteAry", &L::GetSinplePropertyByLuaByteAry)
        .Static("GetParseJsonByCJson", &L::GetParseJsonByCJson)
        .Static("ObjectToJsonString", &L::ObjectToJsonString)
        .Static("ByteToCJson", &L::ByteToCJson)
        .Static(
            "StringToCJson", +[](const Value&) { return Value(); })
        .Static(
            "ByteToPbTable", +[](const Value&, std::int32_t) { return Value(); })
        .Static(
            "StringSplit",
            +[](const std::string& text, const std::string& separator) { return L::StringSplit(text, separator); })
        .Static(
            "AddNumParmToAry",
            +[](const Engine::Ref<Engine::ArrayList>& ary, double num) { L::AddNumParmToAry(*ary, num); })
        .Static(
            "AddLongToArrayList", +[](const std::string& text,
                                      const Engine::Ref<Engine::ArrayList>& ary) { L::AddLongToArrayList(text, *ary); })
        .Static(
            "CompareLong", +[](const std::string& a, const std::string& b) { return L::CompareLong(a, b); })
        .Static(
            "LongOperation", +[](const std::string& a, const std::string& b,
                                 const std::string& operation) { return L::LongOperation(a, b, operation); })
        .Static(
            "LongOperation2", +[](const std::string& a, double b, const std::string& operation) {
                // The left operand arrives as text and the right one as a script number, whereas
                // LongOperation takes both as text. A double holds whole numbers exactly up to
                // 9007199254740992, so 9007199254740993 passed on the right would arrive as
                // 9007199254740992. Larger right operands belong in the text form.
                return L::LongOperation2(a, b, operation);
            });
    // Runs on the same builder after the chain above, so what it registers becomes part of
    // LuaManager as well and shares its set of names.
    ReflectScriptHelpers(type);
}

// Unlike the LuaManager entries, these are mostly instance members: a script first fetches the
// static instance property and then calls methods on it. The lambdas take the object as their
// first parameter, which the script does not pass as an ordinary argument; it supplies the path,
// the name and, for callLuaFun, any further values.
void GameGlobalData::Reflect(Engine::TypeBuilder<GameGlobalData>& type) {
    type.Base<Engine::Object>()
        .StaticProperty("instance", &GameGlobalData::Instance)
        .Field("isInitGame", &GameGlobalData::isInitGame)
        .Field("IsSceneMove", &GameGlobalData::IsSceneMove)
        .Method("initLuaData", &GameGlobalData::initLuaData)
        .Method("DisposeLuaData", &GameGlobalData::DisposeLuaData)
        .Method("getLuaData", &GameGlobalData::getLuaData)
        .Method(
            "getLuaFun", +[](const GameGlobalData& self, const std::string& path,
                             const std::string& name) { return self.getLuaFun(path, name); })
        .Method(
            "callLuaFun",
            +[](const GameGlobalData& self, const std::string& path, const std::string& name, Varargs parms) {
                // The path and name are separate parameters and do not count towards the limit:
                // path, name and six values pass, a seventh value throws. The test comes before
                // the call, so the Lua function has not run when the error is raised.
                if (parms.size() > 6) throw Engine::Error("callLuaFun takes at most 6 arguments");
                // The values are forwarded as one pack in their given order, and the function's
                // result goes back to the calling script.
                return self.callLuaFun(path, name, parms);
            });
}

// Follows the same pattern, with a static instance property for access. The _formulaFun entry
// binds the data member itself, with no accessor in between, so a check added to a C++ setter
// would not be applied to script access.
void FormulaRule::Reflect(Engine::TypeBuilder<FormulaRule>& type) {
    type.Base<Engine::Object>()
        .StaticProperty("instance", &FormulaRule::Instance)
        .Field("_formulaFun", &FormulaRule::_formulaFun)
        .Method("init", &FormulaRule::init)
        .Method("formulaByString", &FormulaRule::formulaByString);
}

}  // namespace GameFrameWork

// Stands in the global namespace, which is why it pulls in GameFrameWork for its own body; the
// directive ends with the function and does not affect other code.
void RegisterLuaHostTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // The dotted name is a plain string, independent of the C++ namespace. Moving or renaming the
    // class leaves scripts working as long as this text stays the same.
    registry.Add<LuaManager>("Client.GameFrameWork.LuaManager");
    registry.Add<GameGlobalData>("Client.GameFrameWork.GameGlobalData");
    registry.Add<FormulaRule>("Client.GameFrameWork.FormulaRule");
    // These three calls fill the same registry, so their type names share one space with the host
    // classes above.
    RegisterLuaComponentTypes(registry);
    RegisterLuaDbTypes(registry);
    RegisterTweenSettingTypes(registry);
}
