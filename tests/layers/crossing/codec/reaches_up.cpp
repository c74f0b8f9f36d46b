// The codec reaching up into the shell.
#include "app/commands.h"
