#!/bin/sh
# Draws the program's fixed pictures. Run from this folder; needs ImageMagick.
set -e
convert -size 40x76 xc:white +antialias -fill '#FFCC00' -stroke '#B38F00' -strokewidth 2 \
  -draw 'polygon 37,6 37,70 3,38' arrowyel.png
convert -size 16x16 xc:white +antialias -fill black -draw 'polygon 3,2 13,8 3,14' arrowblack.png
convert -size 16x16 xc:white +antialias -fill '#404040' -draw 'polygon 2,4 14,4 8,13' arrowdwn.png
convert -size 16x16 xc:white +antialias -stroke '#E00000' -strokewidth 3 \
  -draw 'line 3,3 12,12' -draw 'line 12,3 3,12' redx.png
convert -size 48x36 xc:'#D8D8D8' -fill '#A0A0A0' -draw 'rectangle 0,0 47,5' \
  -fill white -stroke '#808080' -draw 'rectangle 3,9 22,32' -draw 'rectangle 25,9 44,32' \
  -stroke '#303030' -draw 'line 5,13 20,13' -draw 'line 5,17 18,17' -draw 'line 27,13 42,13' \
  smcontrol.png
convert -size 60x60 xc:white -fill '#1E5AA8' -draw 'roundrectangle 2,2 57,57 10,10' \
  -fill white -stroke white -strokewidth 5 -draw 'line 16,16 44,16' -draw 'line 44,16 16,44' \
  -draw 'line 16,44 44,44' MacOSX_Universal_60px.png
# The About box's image well is 135 x 200: the splash picture is drawn to fit it whole.
convert -size 135x200 gradient:'#102040-#000000' -fill '#FFCC00' -stroke none -draw 'polygon 118,52 118,84 98,68' \
  -fill white -font "$(fc-match -f '%{file}' 'DejaVu Sans:bold')" -pointsize 40 -draw "text 12,84 'ZIR'" \
  -pointsize 22 -draw "text 12,124 'Prompter'" -draw 'rectangle 12,140 122,142' splashimage.png
