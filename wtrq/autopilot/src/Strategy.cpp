// The strategies the pilot and the balance measurement play.
#include "autopilot/Strategy.h"

namespace wtrq::pilot {

Strategy autopilotStrategy()
{
    // This differs from autopilot+plast only in its third value, just as wood and steel differs
    // from everything.
    return Strategy{"autopilot", true, false, 5, 6, true};
}

Strategy carefulEverythingStrategy()
{
    return Strategy{"autopilot+plast", true, true, 5, 6, true};
}

Strategy woodOnlyStrategy()
{
    return Strategy{"wood only", false, false, 1, 1, false};
}

Strategy woodAndSteelStrategy()
{
    return Strategy{"wood and steel", true, false, 1, 1, false};
}

Strategy everythingStrategy()
{
    return Strategy{"everything", true, true, 1, 1, false};
}

// The balance tool plays and prints the strategies in this order, and --strategy plays each one
// whose name matches.
std::vector<Strategy> allStrategies()
{
    return {autopilotStrategy(), carefulEverythingStrategy(), woodOnlyStrategy(), woodAndSteelStrategy(),
            everythingStrategy()};
}

}  // namespace wtrq::pilot
