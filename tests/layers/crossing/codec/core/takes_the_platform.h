#pragma once
// A core header that reaches into the platform and the system.
#include <cstdint>
#include <unistd.h>
#include "platform/t_stream.h"
#include "codec/core/stream_format.h"
