// Resource identifiers shared by the resource script and the code.
#pragma once

#define IDI_DOVREL 105 // the program's icon, 32 x 32 in 16 colors
