#!/usr/bin/env bash
# Serves the window driver's grabs of the X screen: x-screen-grabber.sh FOLDER.
# Whenever FOLDER/request appears, the X server's root window on DISPLAY is
# written to FOLDER/grab.xwd (complete when it appears). Ends with its folder.
# It looks often while grabs are asked for, and seldom after a second without.
set -u
folder="$1"
BUSY_POLLS=200 # of 5 ms: one second
idle=0
while [ -d "$folder" ]; do
    if [ -e "$folder/request" ]; then
        rm -f "$folder/request"
        xwd -root -silent -out "$folder/grab.part" && mv -f "$folder/grab.part" "$folder/grab.xwd"
        idle=0
    elif [ "$idle" -lt "$BUSY_POLLS" ]; then
        sleep 0.005
        idle=$((idle + 1))
    else
        sleep 0.1
    fi
done
