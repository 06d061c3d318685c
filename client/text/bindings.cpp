/*
 * Describes the text, localization and material classes to the script side and adapts values where
 * the script form and the C++ form differ. Each Reflect function lists one class; small lambdas in
 * them check for none, unwrap lists, turn script functions into callbacks and forward static calls
 * to the single managers. The helpers at the top translate script types and texts for the TryParse
 * and localization entries. RegisterTextTypes and RegisterSdfTextTypes enter the classes under
 * their public names, and the second also installs the hook through which a toggle changes a
 * text's material, so both have to run for the full set.
 */
#include <fmt/format.h>

#include "client/text/localization/language_trans_camera.h"
#include "client/text/localization/localization_res_manager.h"
#include "client/text/localization/x_localization.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/text/localization/x_sdf_text_ui_localize.h"
#include "client/text/localization/x_ui_localize.h"
#include "client/text/rtl/rtl_tokens.h"
#include "client/text/rtl/string_util.h"
#include "client/text/sdf/sdf_input_field.h"
#include "client/text/sdf/sdf_text_dynamic_material_creater.h"
#include "client/text/sdf/sdf_text_material.h"
#include "client/text/sdf/sdf_text_util.h"
#include "client/text/sdf/sdf_text_widget.h"
#include "client/text/sdf/text_config.h"
#include "client/text/text_types.h"
#include "client/ui/toolkit/widget_toggle.h"
#include "engine/base/error.h"
#include "engine/base/text16.h"
#include "engine/content/text_asset.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/registry.h"
#include "engine/scene/component.h"

namespace GameFrameWork {
namespace {

// A type for the typed parsing: a class table, or a one-element table around one for an array of it ({Engine.Int32}
// reads "1,2" as an array of integers).
ParseTarget TargetFromScript(const Engine::Value& type) {
    // Shapes are collected from the outside in, one for each wrapping table. {Engine.Int32} gives
    // one Array shape around the integer type, and {{Engine.Int32}} gives two.
    std::vector<ParseTarget::Shape> shapes;
    Engine::Value current = type;
    // A class table is a Lua table as well, and its UnderlyingSystemType entry is what tells it
    // from a wrapper. Without that test the loop would look for element 1 inside the class itself.
    while (current.kind() == Engine::ValueKind::LuaTable &&
           current.Script().Get(Engine::Value("UnderlyingSystemType")).IsNone()) {
        shapes.push_back(ParseTarget::Shape::Array);
        // Lua counts from 1, so this is the first element; further elements are not read. An empty
        // table leaves none here, which ends the loop.
        current = current.Script().Get(Engine::Value(1));
    }
    const Engine::Type* element = Engine::FromValue<const Engine::Type*>(current);
    // Reached when what remains after unwrapping is not a type, so a wrong argument is reported as
    // such before any parsing begins.
    if (!element) throw Engine::Error("TryParse needs a type, or a table holding one for an array");
    return ParseTarget(*element, std::move(shapes));
}

std::optional<std::string_view> TextOrNull(const Engine::Value& value) {
    // None stays distinct from an empty text, so the parser can tell a missing value from "". The
    // returned view does not own its characters, so the value has to outlive it; ParseTyped uses
    // it within a single call.
    if (value.IsNone()) return std::nullopt;
    return value.AsText();
}

// Shared by both untyped TryParse entries of StringUtil: the one without an indent passes 0, the
// other hands its own through. The result goes into outVal, and the return value tells whether
// parsing worked.
bool ParseTyped(int indent, const Engine::Value& val, const Engine::Value& type, Engine::Value& outVal) {
    return TypedParse::TryParse(indent, TextOrNull(val), TargetFromScript(type), outVal);
}

// A literal token as the regular expression scripts see.
std::string AsPattern(std::u16string_view literal) {
    std::string pattern;
    for (char16_t unit : literal) {
        // Characters with a meaning in a regular expression get a backslash, so the pattern
        // matches the literal itself: [b] becomes \[b\]. The slash is escaped too.
        if (std::u16string_view(u"\\[](){}.*+?^$|/").find(unit) != std::u16string_view::npos) pattern += '\\';
        // Each UTF-16 unit is converted by itself, so the literals passed in should consist of
        // characters that fit in one unit.
        pattern += Engine::Text16::ToUtf8(std::u16string_view(&unit, 1));
    }
    return pattern;
}

// Uses the same conversion that scripts reach as ParseText, so that XUILocalize and the manager
// turn replacement values into text by the same rules.
std::vector<std::string> Texts(const std::vector<Engine::Value>& values) {
    std::vector<std::string> texts;
    XLocalizationManager::ParseText(values, texts);
    return texts;
}

}  // namespace

void XLocalization::Reflect(Engine::TypeBuilder<XLocalization>& type) {
    using L = XLocalization;
    // An instance is made from a path; no constructor without arguments is listed. The members
    // given as ReadOnly, and the properties with a getter alone, cannot be assigned from scripts,
    // whereas language is written through SetLanguage.
    type.Factory(+[](const std::string& path) { return Engine::MakeRef<L>(path); })
        .Field("filePathName", &L::filePathName)
        .ReadOnly("localizationHasBeenSet", &L::localizationHasBeenSet)
        .ReadOnly("mLanguageIndex", &L::mLanguageIndex)
        .ReadOnly("mLanguage", &L::mLanguage)
        .ReadOnly("mMerging", &L::mMerging)
        .Property("isActive", &L::isActive)
        .Property("language", &L::language, &L::SetLanguage)
        .Property("knownLanguages", &L::knownLanguages)
        .Property(
            "onLocalize", +[](const L&) { return Engine::Value(); },
            +[](L& table, const Engine::Value& callback) {
                // None removes the callback. Reading the property gives none whether or not a
                // callback is set, so a script that wants to restore an earlier function has to
                // keep it itself.
                if (callback.IsNone()) {
                    table.onLocalize = nullptr;
                    return;
                }
                // The check comes before the assignment, so a wrong value raises an error and
                // leaves the previous callback in place.
                if (callback.kind() != Engine::ValueKind::LuaFunction)
                    throw Engine::Error("onLocalize takes a function");
                // The lambda holds its own copy of the script value for as long as the callback is
                // set, so it does not depend on the argument's lifetime. The function is called
                // without arguments.
                table.onLocalize = [callback] { callback.Script().Call({}); };
            })
        .Method("Get", &L::Get)
        .Method("Localize", &L::Localize)
        .Method("Exists", &L::Exists)
        .Method("Set", &L::Set)
        .Method("Load", &L::Load)
        .Method(
            "Format", +[](L& table, const std::string& key, const std::vector<Engine::Value>& arguments) {
                return table.Format(key, arguments);
            });
}

void XLocalizationTextPath::Reflect(Engine::TypeBuilder<XLocalizationTextPath>& type) {
    using P = XLocalizationTextPath;
    // Everything here is static and no constructor is listed, so the language id and folder are
    // state shared by the whole process and not held per object.
    type.StaticField("_currentLgId", &P::_currentLgId)
        .StaticField("_currentLgFolder", &P::_currentLgFolder)
        .StaticField("LgFatherFolder", &P::LgFatherFolder)
        .StaticProperty("DEFAULTSHOWPATH", &P::DEFAULTSHOWPATH)
        .Static("ChangeLg", &P::ChangeLg)
        .Static("GetCurrentLgId", &P::GetCurrentLgId)
        .Static("GetCurrentLgFolder", &P::GetCurrentLgFolder);
}

void LocationParmVO::Reflect(Engine::TypeBuilder<LocationParmVO>& type) {
    using V = LocationParmVO;
    // Scripts can create an empty object and fill its fields, or pass the four texts at once in
    // the order tableName, id, tableKey, numberValue. All four are texts, so swapped arguments
    // would not be caught by type.
    type.Constructor<>()
        .Factory(
            +[](const std::string& tableName, const std::string& id, const std::string& tableKey,
                const std::string& numberValue) { return Engine::MakeRef<V>(tableName, id, tableKey, numberValue); })
        .Field("tableName", &V::tableName)
        .Field("id", &V::id)
        .Field("tableKey", &V::tableKey)
        .Field("numberValue", &V::numberValue);
}

void XLocalizationManager::Reflect(Engine::TypeBuilder<XLocalizationManager>& type) {
    using M = XLocalizationManager;
    // Scripts reach the one manager through instance, as no constructor is listed. GetCurrentLg is
    // static in C++ but is offered on the instance like the other methods, through a lambda that
    // ignores its manager.
    type.StaticProperty(
            "instance", +[] { return &M::instance(); })
        .StaticField("systemLanguage", &M::systemLanguage)
        .Field("isImageOpt", &M::isImageOpt)
        .Field("replaceList", &M::replaceList)
        .Property(
            "mLocalDice",
            +[](const M& manager) {
                // Reading builds a new map each time. Adding or removing entries in it does not
                // touch the manager's own map; a script has to assign the changed map back.
                Engine::Ref<Engine::Hashtable> map = Engine::MakeRef<Engine::Hashtable>();
                for (const auto& [path, table] : manager.mLocalDice)
                    map->Set(Engine::Value(path), Engine::Value(table));
                return map;
            },
            // Scripts may hand over the tables by path: a map or a Lua table of `XLocalization`s (none: no table).
            +[](M& manager, const Engine::Value& with) {
                // The different inputs are first brought into one map, so that the checks below
                // exist only once. None skips the branches and leaves this map empty, which clears
                // the manager's tables.
                const Engine::Ref<Engine::Hashtable> entries = Engine::MakeRef<Engine::Hashtable>();
                if (with.kind() == Engine::ValueKind::LuaTable) {
                    Engine::FillFromScript(*entries, with);
                } else if (auto* from = with.kind() == Engine::ValueKind::Object
                                            ? dynamic_cast<const Engine::IDictionary*>(with.AsObject())
                                            : nullptr) {
                    // Entries are taken over by index from any object that offers the dictionary
                    // interface, so the map returned by the getter above can be handed back as
                    // well.
                    for (std::int32_t i = 0; i < from->Count(); ++i) {
                        const auto [path, table] = from->EntryAt(i);
                        entries->Set(path, table);
                    }
                } else if (!with.IsNone()) {
                    throw Engine::Error("mLocalDice takes a map of localization tables by path");
                }
                // The new tables are collected apart from the manager's. If an entry is rejected
                // halfway, the error leaves the manager with its old tables instead of a partial
                // set.
                std::map<std::string, Engine::Ref<XLocalization>> tables;
                for (const auto& [path, table] : *entries) {
                    auto* localization = table.kind() == Engine::ValueKind::Object
                                             ? dynamic_cast<XLocalization*>(table.AsObject())
                                             : nullptr;
                    // A none value fails here too, since it is no object; a path cannot be listed
                    // without its table.
                    if (!localization) throw Engine::Error("mLocalDice holds localization tables only");
                    // Paths are converted to text, and if two keys end up the same, the one
                    // visited later wins.
                    tables[Engine::FromValue<std::string>(path)] = localization;
                }
                // The assignment replaces the whole map; paths that are not in the new one are
                // gone afterwards.
                manager.mLocalDice = std::move(tables);
            })
        .Method("GetModuleLocal", &M::GetModuleLocal)
        .Method(
            "GetValue",
            +[](M& manager, const std::string& fileName, const std::string& key,
                const std::vector<Engine::Value>& replaceStack) {
                // The replacement values may be left out by the script, for which the default
                // after this lambda stands in.
                return manager.GetValue(fileName, key, replaceStack);
            },
            Engine::Defaults(Engine::Value()))
        .Method(
            "ReplaceTextLabel",
            +[](M& manager, const std::optional<std::string>& text, const std::vector<Engine::Value>& replaceStack) {
                // The text is optional, so none reaches the manager as a missing text and not as
                // an empty one.
                return manager.ReplaceTextLabel(text, replaceStack);
            })
        .Method(
            "ParseText",
            +[](M&, const std::optional<std::vector<Engine::Value>>& parmStack,
                Engine::Ref<Engine::List<std::string>> textStack) {
                // The result is written into the caller's list, so there has to be one. The values
                // to parse may be none, in which case the list is left untouched.
                if (!textStack) throw Engine::Error("ParseText needs a list to fill");
                if (parmStack) XLocalizationManager::ParseText(*parmStack, textStack->items);
            })
        .Method(
            "ReplaceTextByArr",
            +[](M& manager, const std::vector<Engine::Value>& replaceStack,
                Engine::Ref<Engine::List<std::string>> textStack,
                Engine::Ref<Engine::List<Engine::Ref<LocationParmVO>>> parmStack) {
                // Both lists are checked before the manager is called, so neither is filled when
                // the other one is missing.
                if (!textStack || !parmStack) throw Engine::Error("ReplaceTextByArr needs two lists to fill");
                manager.ReplaceTextByArr(replaceStack, textStack->items, parmStack->items);
            })
        .Method("ChangeLg", &M::ChangeLg)
        .Method("ClearAllTransFlag", &M::ClearAllTransFlag)
        .Method(
            "GetCurrentLg", +[](const M&) { return M::GetCurrentLg(); })
        .Method("ClearText", &M::ClearText)
        .Method("ClearAllText", &M::ClearAllText)
        .Method("LoadAllLgText", &M::LoadAllLgText)
        .Method("GetResourcesLanguage", &M::GetResourcesLanguage);
}

void LocalizationResManager::Reflect(Engine::TypeBuilder<LocalizationResManager>& type) {
    using R = LocalizationResManager;
    // The resource names are static fields and are addressed with exactly this spelling, including
    // BAEDATA beside BASEDATA. needUpdate, by contrast, belongs to the single instance.
    type.StaticProperty(
            "instance", +[] { return &R::instance(); })
        .StaticField("BASEDATA_RES", &R::BASEDATA_RES)
        .StaticField("LANGUAGE_RES", &R::LANGUAGE_RES)
        .StaticField("BAEDATA_RES_DATA", &R::BAEDATA_RES_DATA)
        .StaticField("BAEDATA_RES_EN", &R::BAEDATA_RES_EN)
        .StaticField("LANGUAGE_RES_EN", &R::LANGUAGE_RES_EN)
        .Field("needUpdate", &R::needUpdate)
        .Method("Init", &R::Init)
        .Method("GetLanguageRes", &R::GetLanguageRes)
        .Method(
            "GetLanguageResLoad",
            +[](R& manager, const std::string& language) {
                // GetLanguageResLoad returns an object holding a C++ map; scripts get its entries
                // in a new table by path, so changes to that table's set of entries do not reach
                // the manager.
                Engine::Ref<Engine::Hashtable> map = Engine::MakeRef<Engine::Hashtable>();
                for (const auto& [path, entry] : manager.GetLanguageResLoad(language).map)
                    map->Set(Engine::Value(path), Engine::Value(entry));
                return map;
            })
        .Method(
            "CheckLanguageRes", +[](const R&, const Engine::Ref<ResVO>& entry) {
                // The check takes a reference, so an empty handle has to be stopped before it is
                // dereferenced. The instance is not used, as the C++ function is static.
                if (!entry) throw Engine::Error("CheckLanguageRes needs a version entry");
                return R::CheckLanguageRes(*entry);
            });
}

void XUILocalize::Reflect(Engine::TypeBuilder<XUILocalize>& type) {
    using X = XUILocalize;
    // Reading value gives tmpValue, while writing it goes through SetValue. Text is listed twice
    // because it has two overloads; the casts pick the one with two texts and the one with a
    // single text, since the bare name would be ambiguous.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("fileName", &X::fileName)
        .Field("DEBUGSHOWPATH", &X::DEBUGSHOWPATH)
        .Field("languageName", &X::languageName)
        .Field("key", &X::key)
        .Property("value", &X::tmpValue, &X::SetValue)
        .Method("Text", static_cast<void (X::*)(const std::string&, const std::string&)>(&X::Text))
        .Method("Text", static_cast<void (X::*)(const std::string&)>(&X::Text))
        .Method(
            "ChangeKeyAndReplace",
            +[](X& localize, const std::string& changeKey, const std::optional<std::vector<Engine::Value>>& stack) {
                // None and an empty table are kept apart: none arrives as no list at all, an empty
                // table as a list with nothing in it. Texts converts the values only when there is
                // a list.
                localize.ChangeKeyAndReplace(changeKey, stack ? std::optional(Texts(*stack)) : std::nullopt);
            },
            Engine::Defaults(Engine::Value()))
        .Method("ReplaceTextString", &X::ReplaceTextString)
        .Method(
            "ReplaceTextLabel",
            +[](X& localize, const std::vector<Engine::Value>& stack) { localize.ReplaceTextLabel(Texts(stack)); })
        .Method("OnLocalize", &X::OnLocalize);
}

void XSdfTextUILocalize::Reflect(Engine::TypeBuilder<XSdfTextUILocalize>& type) {
    // Naming XUILocalize as the parent keeps its fields and methods described in one place; only
    // the additional switch is listed here.
    type.Base<XUILocalize>().Constructor<>().Field("isStartOnLocalize", &XSdfTextUILocalize::isStartOnLocalize);
}

void LanguageTransCamera::Reflect(Engine::TypeBuilder<LanguageTransCamera>& type) {
    using C = LanguageTransCamera;
    // Trans and ReInit are offered by name, and isImageOpt is this component's own field, separate
    // from the one on XLocalizationManager.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("isImageOpt", &C::isImageOpt)
        .Method("Trans", &C::Trans)
        .Method("ReInit", &C::ReInit);
}

void StringUtil::Reflect(Engine::TypeBuilder<StringUtil>& type) {
    // The patterns are copied into std::string to give scripts text values. The list properties
    // likewise build a new vector on each read, so a script that alters the result does not alter
    // the C++ table.
    type.Constant("IsArab", std::string(IsArab))
        .Constant("IsBrackets", std::string(IsBrackets))
        .Constant("IsColorValue", std::string(IsColorValue))
        .Constant("s_indentSplit", std::string(s_indentSplit))
        .StaticProperty(
            "overSymbolList",
            +[] { return std::vector<std::string>(std::begin(overSymbolList), std::end(overSymbolList)); })
        .StaticProperty(
            "stringParam", +[] { return std::vector<const Engine::Type*>{Engine::TypeOf<std::string>()}; })
        .StaticProperty(
            "stringArrParam", +[] { return std::vector<const Engine::Type*>{Engine::TypeOf<Engine::IList>()}; })
        .Static("albTrans", &StringUtil::albTrans)
        .Static("IsArabStr", &StringUtil::IsArabStr)
        .Static("TransArabStr", &StringUtil::TransArabStr)
        .Static("IsBracketsAndArab", &StringUtil::IsBracketsAndArab)
        .Static("ExcuteExportAlbFile", &StringUtil::ExcuteExportAlbFile)
        .Static("GetStringForBytes", &StringUtil::GetStringForBytes)
        .Static(
            "TryParse", +[](const std::string& s, bool& v) { return StringUtil::TryParse(s, v); })
        .Static(
            "TryParse",
            +[](const std::vector<std::string>& a, Engine::Ref<Engine::List<std::int32_t>> list) {
                // The parsed integers go into the caller's list, so an absent list is an error and
                // not a failed parse.
                if (!list) throw Engine::Error("TryParse needs a list to fill");
                return StringUtil::TryParse(a, list->items);
            })
        .Static(
            "TryParse",
            +[](const std::string& s, Engine::Vector3& v, const std::string& split) {
                // The size counts bytes, so the separator has to be a single-byte character: ","
                // passes, while an empty text or a character that takes several bytes in UTF-8 is
                // refused. The C++ overload takes one char, hence the front() below.
                if (split.size() != 1) throw Engine::Error("the separator must be one character, not \"{}\"", split);
                return StringUtil::TryParse(s, v, split.front());
            })
        .Static(
            "TryParse", +[](const Engine::Value& val, const Engine::Value& type,
                            Engine::Value& outVal) { return ParseTyped(0, val, type, outVal); })
        .Static("TryParse", &ParseTyped);
    // Adds two constants for each token row, named by the row itself, so a new row appears to
    // scripts without a change here. A row marked as regex already holds a pattern and is only
    // converted to UTF-8; escaping it would make it match its own source text. Other rows are
    // literals and are escaped, as is the placeholder in either case.
    for (const RtlTokens::Row& row : RtlTokens::rows()) {
        type.Constant(std::string(row.field), row.regex ? Engine::Text16::ToUtf8(row.pattern) : AsPattern(row.pattern))
            .Constant(std::string(row.placeholderField), AsPattern(row.found));
    }
}

void SdfTextMaterialKey::Reflect(Engine::TypeBuilder<SdfTextMaterialKey>& type) {
    using K = SdfTextMaterialKey;
    // The fields together describe one material. GetHashCode is offered as well, so scripts can
    // obtain the same hash as the C++ side for a key they filled in.
    type.Constructor<>()
        .Field("_shaderName", &K::_shaderName)
        .Field("_enableUnderlay", &K::_enableUnderlay)
        .Field("_enableOutLine", &K::_enableOutLine)
        .Field("_outlineColor", &K::_outlineColor)
        .Field("_outlineWidth", &K::_outlineWidth)
        .Field("_underlayColor", &K::_underlayColor)
        .Field("_underlayOffsetX", &K::_underlayOffsetX)
        .Field("_underlayOffsetY", &K::_underlayOffsetY)
        .Field("_fontName", &K::_fontName)
        .Method("GetHashCode", &K::GetHashCode);
}

// GetMaterial and SubReferenceCount take the component along with the key, whereas ReferenceCount
// and FindMaterial look at the key alone. No constructor is listed, so scripts cannot create a
// second store.
void SdfTextMaterialManager::Reflect(Engine::TypeBuilder<SdfTextMaterialManager>& type) {
    using M = SdfTextMaterialManager;
    // One store for the process: scripts reach it through the class.
    type.Static(
            "GetMaterial", +[](const SdfTextMaterialKey& key,
                               Engine::Component* component) { return M::instance().GetMaterial(key, component); })
        .Static(
            "SubReferenceCount", +[](const SdfTextMaterialKey& key,
                                     Engine::Component* component) { M::instance().SubReferenceCount(key, component); })
        .Static(
            "ReferenceCount", +[](const SdfTextMaterialKey& key) { return M::instance().ReferenceCount(key); })
        .Static(
            "FindMaterial", +[](const SdfTextMaterialKey& key) { return M::instance().FindMaterial(key); })
        .StaticProperty(
            "materialCount", +[] { return M::instance().materialCount(); })
        // Assigning either map is accepted and changes nothing: the store is only changed by its users.
        .StaticProperty(
            "SdfMaterialInstanceDic", +[] { return M::instance().SdfMaterialInstanceDic(); },
            +[](const Engine::Value&) {})
        .StaticProperty(
            "SdfReferenceCountDic", +[] { return M::instance().SdfReferenceCountDic(); }, +[](const Engine::Value&) {})
        .StaticField("sceneShaderName", &M::sceneShaderName)
        .StaticField("widgetShaderName", &M::widgetShaderName);
}

void SdfTextDynamicMaterialCreater::Reflect(Engine::TypeBuilder<SdfTextDynamicMaterialCreater>& type) {
    using C = SdfTextDynamicMaterialCreater;
    // heldMaterial has a getter only. ChangeMaterialProperties has defaults of none for its eight
    // trailing arguments, so a script may pass just the leading ones; a change in the parameter
    // count has to be matched in that list.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("_enableOutLine", &C::_enableOutLine)
        .Field("_outlineWidth", &C::_outlineWidth)
        .Field("_outlineColor", &C::_outlineColor)
        .Field("_enableUnderlay", &C::_enableUnderlay)
        .Field("_underlayOffsetX", &C::_underlayOffsetX)
        .Field("_underlayOffsetY", &C::_underlayOffsetY)
        .Field("_underlayColor", &C::_underlayColor)
        .Field("_textShaderName", &C::_textShaderName)
        .Field("_setShaderName", &C::_setShaderName)
        .Field("_currSelectPresetIndex", &C::_currSelectPresetIndex)
        .Field("meshKey", &C::meshKey)
        .Property("heldMaterial", &C::heldMaterial)
        .Method("InitComponent", &C::InitComponent)
        .Method("RequireComponent", &C::RequireComponent)
        .Method("ChangeMaterialProperties", &C::ChangeMaterialProperties,
                Engine::Defaults(Engine::Value(), Engine::Value(), Engine::Value(), Engine::Value(), Engine::Value(),
                                 Engine::Value(), Engine::Value(), Engine::Value()))
        .Method("ChangeMaterialPropertiesByMaterialKey", &C::ChangeMaterialPropertiesByMaterialKey)
        .Method("GetMaterialKeyByProp", &C::GetMaterialKeyByProp);
}

void SdfTextUtil::Reflect(Engine::TypeBuilder<SdfTextUtil>& type) {
    using U = SdfTextUtil;
    // isPlaying can be read but not set; playback is started through PlayTypeAnim, whose argument
    // is false when left out. CopyAnimationCurve is static and needs no component.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("VertexCurve", &U::VertexCurve)
        .Field("VertexCurveScale", &U::VertexCurveScale)
        .Field("forceUpdateCurve", &U::forceUpdateCurve)
        .Field("isEnabledPlayTypeAni", &U::isEnabledPlayTypeAni)
        .Field("startDelayLetter", &U::startDelayLetter)
        .Field("OneLetterScale", &U::OneLetterScale)
        .Field("OneLetterTweenCurve", &U::OneLetterTweenCurve)
        .Field("TypeAniSpeed", &U::TypeAniSpeed)
        .Field("TypeAniRange", &U::TypeAniRange)
        .Property("isPlaying", &U::isPlaying)
        .Method("PlayTypeAnim", &U::PlayTypeAnim, Engine::Defaults(false))
        .Static("CopyAnimationCurve", &U::CopyAnimationCurve);
}

void SdfTextSceneDynamicMaterialCreater::Reflect(Engine::TypeBuilder<SdfTextSceneDynamicMaterialCreater>& type) {
    // Adds no members of its own but stays a separate type, so it can be created and looked up
    // under its own name while sharing the parent's fields and methods.
    type.Base<SdfTextDynamicMaterialCreater>().Constructor<>();
}

}  // namespace GameFrameWork

void SdfTextWidget::Reflect(Engine::TypeBuilder<SdfTextWidget>& type) {
    using T = SdfTextWidget;
    // OrigMat and ListMaterial are plain fields, while a new font material is passed through
    // SetNewFontMat.
    type.Base<Engine::SdfSceneText>()
        .Constructor<>()
        .Field("OrigMat", &T::OrigMat)
        .Field("ListMaterial", &T::ListMaterial)
        .Method(
            "SetDirtyCallBack",
            +[](T& text, const Engine::Value& callback) {
                // None clears the callback and returns at once, before the type check that would
                // otherwise refuse it.
                if (callback.IsNone()) return text.SetDirtyCallBack(nullptr);
                if (callback.kind() != Engine::ValueKind::LuaFunction)
                    throw Engine::Error("SetDirtyCallBack takes a function");
                // The captured copy keeps the script function available after this call returns,
                // for as long as the widget holds the callback.
                text.SetDirtyCallBack([callback] { callback.Script().Call({}); });
            })
        .Method("SetAllDirty", &T::SetAllDirty)
        .Method("SetLayoutDirty", &T::SetLayoutDirty)
        .Method("UpdateSize", &T::UpdateSize)
        .Method("SetNewFontMat", &T::SetNewFontMat)
        .Method("SetFinalAlphaDirty", &T::SetFinalAlphaDirty);
}

void SdfInputField::Reflect(Engine::TypeBuilder<SdfInputField>& type) {
    using F = SdfInputField;
    // Assigning text goes through SetText and not directly to a member, and isFocused is
    // read-only. The two events are fields, so scripts work with the event objects themselves.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("textComponent", &F::textComponent)
        .Field("characterLimit", &F::characterLimit)
        .Field("onValueChanged", &F::onValueChanged)
        .Field("onEndEdit", &F::onEndEdit)
        .Property("text", &F::text, &F::SetText)
        .Property("isFocused", &F::isFocused);
}

void WidgetSdfText::Reflect(Engine::TypeBuilder<WidgetSdfText>& type) {
    using W = WidgetSdfText;
    // Here text gives the SdfTextWidget that this element shows, not a string, and it cannot be
    // assigned. The string itself has to be set on that widget.
    type.Base<WidgetElement>()
        .Constructor<>()
        .Field("width_max", &W::width_max)
        .Field("height_max", &W::height_max)
        .Field("autoSize", &W::autoSize)
        .Property("text", &W::text)
        .Method("UpdateClip", &W::UpdateClip);
}

namespace GameFrameWork {}  // namespace GameFrameWork

// The public names repeat the C++ namespace, so the one global class entered here, SdfInputField,
// has no GameFrameWork part. Parents described in this group stand before the classes derived from
// them, such as XUILocalize before XSdfTextUILocalize; keep that order when adding classes.
void RegisterTextTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::StringUtil>("Client.GameFrameWork.StringUtil");
    registry.Add<GameFrameWork::XLocalization>("Client.GameFrameWork.XLocalization");
    registry.Add<GameFrameWork::XLocalizationTextPath>("Client.GameFrameWork.XLocalizationTextPath");
    registry.Add<GameFrameWork::LocationParmVO>("Client.GameFrameWork.LocationParmVO");
    registry.Add<GameFrameWork::XLocalizationManager>("Client.GameFrameWork.XLocalizationManager");
    registry.Add<GameFrameWork::LocalizationResManager>("Client.GameFrameWork.LocalizationResManager");
    registry.Add<GameFrameWork::XUILocalize>("Client.GameFrameWork.XUILocalize");
    registry.Add<GameFrameWork::XSdfTextUILocalize>("Client.GameFrameWork.XSdfTextUILocalize");
    registry.Add<GameFrameWork::LanguageTransCamera>("Client.GameFrameWork.LanguageTransCamera");
    registry.Add<GameFrameWork::SdfTextMaterialKey>("Client.GameFrameWork.SdfTextMaterialKey");
    registry.Add<GameFrameWork::SdfTextMaterialManager>("Client.GameFrameWork.SdfTextMaterialManager");
    registry.Add<GameFrameWork::SdfTextDynamicMaterialCreater>("Client.GameFrameWork.SdfTextDynamicMaterialCreater");
    registry.Add<GameFrameWork::SdfTextSceneDynamicMaterialCreater>(
        "Client.GameFrameWork.SdfTextSceneDynamicMaterialCreater");
    registry.Add<GameFrameWork::SdfTextUtil>("Client.GameFrameWork.SdfTextUtil");
    registry.Add<SdfInputField>("Client.SdfInputField");
}

// Enters the remaining text classes and, unlike RegisterTextTypes, also changes state outside the
// registry by setting the toggle hook below.
void RegisterSdfTextTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::TextConfig>("Client.GameFrameWork.TextConfig");
    registry.Add<GameFrameWork::TextConfigContainer>("Client.GameFrameWork.TextConfigContainer");
    registry.Add<GameFrameWork::SdfTextController>("Client.GameFrameWork.SdfTextController");
    registry.Add<SdfTextWidget>("Client.SdfTextWidget");
    registry.Add<WidgetSdfText>("Client.WidgetSdfText");
    // A toggle's state material becomes the text's own, and its panel hands it on.
    WidgetToggle::setSdfTextMaterial = [](WidgetElement& element, Engine::Material* material) {
        // Elements of another kind are ignored. The text the element already refers to is
        // preferred, and the component lookup serves as a fallback when that reference is empty;
        // if both give nothing, the material is not applied.
        if (auto* widget = dynamic_cast<WidgetSdfText*>(&element))
            if (SdfTextWidget* text = widget->text() ? widget->text() : widget->GetComponent<SdfTextWidget>())
                text->SetNewFontMat(material);
    };
}
