#!/usr/bin/env bash
# Draws the program's images with ImageMagick. The PNGs are kept in the tree; run this again only to
# change them.
set -euo pipefail
cd "$(dirname "$0")"

# Product logo: a blue shield with a white keyhole.
convert -size 256x256 xc:none \
    -fill '#013CA6' -draw "roundrectangle 28,20 228,150 40,40" \
    -draw "polygon 28,120 228,120 128,240" \
    -fill '#2E6BE6' -draw "polygon 128,36 212,60 212,120 128,214" \
    -fill white -draw "circle 128,104 128,134" -draw "polygon 112,120 144,120 136,184 120,184" \
    logo.png

# Busy spinner: three quarters of a ring.
convert -size 128x128 xc:none -fill none -stroke white -strokewidth 12 \
    -draw "arc 16,16 112,112 0,270" -stroke '#8FB3FF' -draw "arc 16,16 112,112 270,330" spinner.png

# Notification bell.
convert -size 64x64 xc:none -fill '#013CA6' \
    -draw "roundrectangle 18,14 46,46 12,12" -draw "rectangle 18,30 46,46" \
    -draw "roundrectangle 10,42 54,50 4,4" -draw "circle 32,54 32,59" -draw "circle 32,10 32,13" bell.png

# Camera (change the profile picture).
convert -size 64x64 xc:none -fill '#013CA6' -draw "circle 32,32 32,2" \
    -fill white -draw "roundrectangle 14,22 50,46 4,4" -draw "rectangle 24,17 36,24" \
    -fill '#013CA6' -draw "circle 32,34 32,42" -fill white -draw "circle 32,34 32,38" camera.png

# Language flags, 72 x 48 on a 72 x 72 square, drawn plain.
flag() {  # name, draw arguments...
    local name=$1; shift
    convert -size 72x48 xc:white "$@" -bordercolor '#C8CCD4' -border 1 \
        -background none -gravity center -extent 74x74 "flag_$name.png"
}
# The Union flag: the white and red diagonals under the white-edged red cross.
flag en -fill '#1F3C88' -draw "rectangle 0,0 72,48" \
    -stroke white -strokewidth 10 -draw "line 0,0 72,48" -draw "line 72,0 0,48" \
    -stroke '#C8102E' -strokewidth 3 -draw "line 0,0 72,48" -draw "line 72,0 0,48" -stroke none \
    -fill white -draw "rectangle 0,17 72,31" -draw "rectangle 29,0 43,48" \
    -fill '#C8102E' -draw "rectangle 0,20 72,28" -draw "rectangle 32,0 40,48"
flag es -fill '#C60B1E' -draw "rectangle 0,0 72,12" -draw "rectangle 0,36 72,48" \
    -fill '#FFC400' -draw "rectangle 0,12 72,36"
flag fr -fill '#0055A4' -draw "rectangle 0,0 24,48" -fill '#EF4135' -draw "rectangle 48,0 72,48"
flag gr -fill black -draw "rectangle 0,0 72,16" -fill '#DD0000' -draw "rectangle 0,16 72,32" \
    -fill '#FFCE00' -draw "rectangle 0,32 72,48"
flag id -fill '#FF9933' -draw "rectangle 0,0 72,16" -fill '#138808' -draw "rectangle 0,32 72,48" \
    -fill none -stroke '#000080' -strokewidth 2 -draw "circle 36,24 36,31"
flag jp -fill '#BC002D' -draw "circle 36,24 36,38"
flag kr -fill '#CD2E3A' -draw "arc 24,12 48,36 180,360" -fill '#0047A0' -draw "arc 24,12 48,36 0,180" \
    -fill black -draw "rectangle 8,6 18,9" -draw "rectangle 54,6 64,9" -draw "rectangle 8,39 18,42" \
    -draw "rectangle 54,39 64,42"
flag md -fill '#DE2910' -draw "rectangle 0,0 72,48" -fill '#FFDE00' \
    -draw "polygon 14,6 17,14 25,14 19,19 21,27 14,22 7,27 9,19 3,14 11,14"
flag pr -fill '#006600' -draw "rectangle 0,0 28,48" -fill '#FF0000' -draw "rectangle 28,0 72,48" \
    -fill '#FFCC00' -draw "circle 28,24 28,34"
flag ru -fill '#0039A6' -draw "rectangle 0,16 72,32" -fill '#D52B1E' -draw "rectangle 0,32 72,48"
flag sc -fill '#006AA7' -draw "rectangle 0,0 72,48" -fill '#FECC00' -draw "rectangle 0,19 72,29" \
    -draw "rectangle 20,0 30,48"

# The switch's knob, off (left) and on (right), over the track colour the style sheet gives: a white
# disc with a grey edge, seen on either track in any theme. Drawn at twice the 40 x 22 switch.
convert -size 80x44 xc:none -fill white -stroke '#6B7385' -strokewidth 2 -draw "circle 22,22 22,5" switch_off.png
convert -size 80x44 xc:none -fill white -stroke '#6B7385' -strokewidth 2 -draw "circle 58,22 58,5" switch_on.png
