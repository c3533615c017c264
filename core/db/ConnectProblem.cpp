#include "ConnectProblem.h"

ConnectFailure ClassifyConnectFailure(unsigned, std::string_view)
{
    return ConnectFailure::Other;
}

ConnectTry TryConnect(const _TPrefs&)
{
    ConnectTry result;
    result.failure = ConnectFailure::Other;
    result.error = Error{0, "not built yet"};
    return result;
}
