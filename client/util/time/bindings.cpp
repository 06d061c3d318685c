/*
 * Publishes TimeUtil and the engine's DateTime to scripts under fixed names. RegisterTimeUtilTypes
 * adds DateTime first, as TimeUtil's functions take and return it, and Reflect lists the members
 * that scripts can reach.
 */
#include "client/util/time/bindings.h"

#include "client/util/time/time_util.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

// Refresh is not listed, so scripts read the two clock fields but have no call here to update
// them. The casts choose between the overloads of CreatUtcServerTime, whose address would
// otherwise be ambiguous.
void TimeUtil::Reflect(Engine::TypeBuilder<TimeUtil>& type) {
    type.StaticField("unscaledTime", &TimeUtil::unscaledTime)
        .StaticField("timeScale", &TimeUtil::timeScale)
        .StaticProperty("ORIGIN_TIME", [] { return TimeUtil::ORIGIN_TIME; })
        .Static("CurrentTime", &TimeUtil::CurrentTime)
        .Static("CurTimeSeconds", &TimeUtil::CurTimeSeconds)
        .Static("CreatServerTime", &TimeUtil::CreatServerTime)
        .Static("CreatUtcServerTime", static_cast<Engine::DateTime (*)(std::int64_t)>(&TimeUtil::CreatUtcServerTime))
        .Static("CreatUtcServerTime", static_cast<std::int64_t (*)(int, int, int)>(&TimeUtil::CreatUtcServerTime))
        .Static("TimeToHHMMSS", &TimeUtil::TimeToHHMMSS)
        .Static("TimeToMMSS", &TimeUtil::TimeToMMSS)
        .Static("TimeToDDHHMMSS", &TimeUtil::TimeToDDHHMMSS)
        .Static("TimeToDHMS", &TimeUtil::TimeToDHMS)
        .Static("TimeToYMDHMS", &TimeUtil::TimeToYMDHMS);
}

}  // namespace GameFrameWork

void RegisterTimeUtilTypes(Engine::Registry& registry) {
    // DateTime gets its members from this lambda; both ToString overloads share one name, with and
    // without a format.
    registry.Add<Engine::DateTime>("Engine.DateTime", [](Engine::TypeBuilder<Engine::DateTime>& type) {
        type.Property("Year", &Engine::DateTime::Year)
            .Property("Month", &Engine::DateTime::Month)
            .Property("Day", &Engine::DateTime::Day)
            .Property("Hour", &Engine::DateTime::Hour)
            .Property("Minute", &Engine::DateTime::Minute)
            .Property("Second", &Engine::DateTime::Second)
            .Property("Ticks", &Engine::DateTime::ticks)
            .Method("ToString",
                    static_cast<std::string (Engine::DateTime::*)(std::string_view) const>(&Engine::DateTime::ToString))
            .Method("ToString", static_cast<std::string (Engine::DateTime::*)() const>(&Engine::DateTime::ToString));
    });
    // TimeUtil has its own Reflect, so it is added by name alone.
    registry.Add<GameFrameWork::TimeUtil>("Client.GameFrameWork.TimeUtil");
}
