// Seconds on a monotonic clock, for the times that the tools and the NBoard engine print.
#pragma once

double secondsNow();
