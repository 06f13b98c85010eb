#!/usr/bin/env bash
# Serves the window driver's grabs of the X screen: x-screen-grabber.sh FOLDER.
# Whenever FOLDER/request appears, the X server's root window on DISPLAY is
# written to FOLDER/grab.xwd (complete when it appears). Ends with its folder.
set -u
folder="$1"
while [ -d "$folder" ]; do
    if [ -e "$folder/request" ]; then
        rm -f "$folder/request"
        xwd -root -silent -out "$folder/grab.part" && mv -f "$folder/grab.part" "$folder/grab.xwd"
    else
        sleep 0.005
    fi
done
