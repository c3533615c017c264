#include "PrivateServer.h"

PrivateServerPlace PrivateServerLocation()
{
    return {};
}

Status PrivateServerAvailable()
{
    return Status::Failure(0, "the private database is not built yet");
}

Result<std::string> AttachPrivateServer()
{
    return Error{0, "the private database is not built yet"};
}

void ReleasePrivateServer()
{
}
