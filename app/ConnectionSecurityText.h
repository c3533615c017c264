#pragma once

#include "ConnectionSecurity.h"

#include <QString>

// How the connection reaches the server, in the user's language: what the core's
// SecurityLines and StatusSuffix say in English.

// "encryption:encrypted (TLSv1.3, TLS_AES_256_GCM_SHA384)\nserver:this machine\n", for the
// About panel under the connection's description.
QString securityLinesText(const ConnectionSecurity& security);
// " · encrypted (…)", " · not encrypted" for a server on another machine; empty for an
// unencrypted one on this machine. For the status bar.
QString securitySuffixText(const ConnectionSecurity& security);
