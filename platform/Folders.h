#pragma once

#include <QString>

namespace platform {
// The user's Documents folder, created when missing (a fresh account may have none).
QString documentsFolder();
} // namespace platform
