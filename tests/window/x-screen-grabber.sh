#!/usr/bin/env bash
# Serves the window driver's grabs of the X screen: x-screen-grabber.sh FOLDER.
# Whenever FOLDER/request appears, the X screen on DISPLAY as the user sees it is
# written to FOLDER/grab.xwd (complete when it appears), in the X Window Dump format.
# A virtual X server started by the scripts keeps its framebuffer in the file named
# by DOVREL_X_FRAMEBUFFER, which is copied; on any other X server ImageMagick's import
# reads the screen window by window. (xwd -root reads the root window alone, where
# windows of another visual, as the dialogs in a Wine desktop, come out black.)
# It looks often while grabs are asked for, and seldom after a second without.
set -u
folder="$1"
BUSY_POLLS=200 # of 5 ms: one second
idle=0
grab() {
    if [ -n "${DOVREL_X_FRAMEBUFFER:-}" ] && [ -f "$DOVREL_X_FRAMEBUFFER" ]; then
        cp "$DOVREL_X_FRAMEBUFFER" "$1"
    else
        import -window root "xwd:$1"
    fi
}
while [ -d "$folder" ]; do
    if [ -e "$folder/request" ]; then
        rm -f "$folder/request"
        grab "$folder/grab.part" && mv -f "$folder/grab.part" "$folder/grab.xwd"
        idle=0
    elif [ "$idle" -lt "$BUSY_POLLS" ]; then
        sleep 0.005
        idle=$((idle + 1))
    else
        sleep 0.1
    fi
done
