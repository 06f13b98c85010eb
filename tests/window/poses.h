// The game posed for a picture: the window after a few moves, the thinking text
// during a search, the settings dialog; each saved as the X screen shows it (as
// Wine's GDI shows it where no X screen is grabbed), frame included.
#pragma once

// Starts the game, takes the pose, saves the picture as a BMP file and closes the
// game; 0 on success, 1 when the pose failed, 2 for an unknown pose.
int takePose(const char* pose, const char* picturePath);
// The names of the poses, for the usage line.
extern const char* const POSE_NAMES;
