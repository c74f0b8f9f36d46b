#pragma once
// The platform knowing the codec.
#include "codec/compress_file.h"
