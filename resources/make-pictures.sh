#!/bin/sh
# Remakes the program's pictures (emblem, button glyphs, icons) in this directory with ImageMagick
# and rsvg-convert: each that the forms show at 1x (NAME.png) and 2x (NAME@2x.png, the same
# drawing at twice the size).
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ImageMagick draws each picture at SCALE times its size and then reduces it, which smooths
# its edges; rsvg-convert smooths the icons' edges itself.
SCALE=4
# Every file is written with -strip, which leaves out its time stamps: a remake of an
# unchanged picture gives the same bytes.

# flock_draw FORMAT LEFT TOP SIDE WEIGHT [EVERY]: the flock motif in the square box LEFT, TOP,
# SIDE (in drawn pixels), as ImageMagick drawing commands (FORMAT mvg) or SVG elements (svg),
# its strokes WEIGHT times their usual width. A white wasp heads up and to the right; a swarm
# of flitts closes in from the lower left, each a short stroke trailing back from its head
# along its course towards the wasp, coloured along the ramp blue, magenta, red, yellow,
# green, cyan. With EVERY above 1 only every EVERY-th flitt is drawn, each a little longer:
# the smallest icon has room for no more.
flock_draw() {
  awk -v format="$1" -v left="$2" -v top="$3" -v side="$4" -v weight="$5" -v every="${6:-1}" '
    function px(u) { return sprintf("%.2f", left + u * side) }
    function py(v) { return sprintf("%.2f", top + v * side) }
    function clamp(c) { return c < 0 ? 0 : (c > 255 ? 255 : int(c + 0.5)) }
    # The colour at T in [0, 1] along the ramp: five legs, one channel moving in each.
    function ramp(t,   leg, f, r, g, b) {
      leg = int(t * 5); if (leg > 4) leg = 4
      f = t * 5 - leg
      if (leg == 0) { r = 255 * f; g = 0;           b = 255 }
      if (leg == 1) { r = 255;     g = 0;           b = 255 * (1 - f) }
      if (leg == 2) { r = 255;     g = 255 * f;     b = 0 }
      if (leg == 3) { r = 255 * (1 - f); g = 255;   b = 0 }
      if (leg == 4) { r = 0;       g = 255;         b = 255 * f }
      return sprintf("rgb(%d,%d,%d)", clamp(r), clamp(g), clamp(b))
    }
    # A stroke from head HX, HY trailing back LEN along the course towards TX, TY.
    function stroke(hx, hy, tx, ty, len, width, colour,   dx, dy, d) {
      dx = tx - hx; dy = ty - hy; d = sqrt(dx * dx + dy * dy)
      if (format == "svg") {
        printf "<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\"/>\n", \
          px(hx), py(hy), px(hx - len * dx / d), py(hy - len * dy / d), colour, width * weight * side
        return
      }
      printf "stroke \"%s\" stroke-width %.2f\n", colour, width * weight * side
      printf "line %s,%s %s,%s\n", px(hx), py(hy), px(hx - len * dx / d), py(hy - len * dy / d)
    }
    BEGIN {
      if (format == "svg") {
        print "<g fill=\"none\" stroke-linecap=\"round\">"
      } else {
        print "fill none"
        print "stroke-linecap round"
      }
      wx = 0.80; wy = 0.20            # the wasp: head, and its course up and to the right
      stroke(wx, wy, wx + 0.8, wy - 0.6, 0.22, 0.05, "white")
      # The heads of the flitts in box units, each stroke aimed at the wasp and coloured by its
      # distance from it: blue far off, through the ramp, to cyan close by.
      n = split("0.08,0.89 0.30,0.90 0.07,0.63 0.22,0.74 0.46,0.87 0.13,0.45 0.36,0.70 " \
                "0.56,0.75 0.28,0.53 0.20,0.30 0.46,0.59 0.36,0.37 0.64,0.58 0.51,0.45 " \
                "0.53,0.27 0.67,0.43", head, " ")
      for (i = 1; i <= n; i++) {
        split(head[i], h, ",")
        hx[i] = h[1]; hy[i] = h[2]
        dist[i] = sqrt((wx - hx[i]) ^ 2 + (wy - hy[i]) ^ 2)
        if (i == 1 || dist[i] < near) near = dist[i]
        if (i == 1 || dist[i] > far) far = dist[i]
      }
      for (i = 1; i <= n; i += every)
        stroke(hx[i], hy[i], wx, wy, 0.085 * sqrt(every), 0.03, ramp((far - dist[i]) / (far - near)))
      if (format == "svg") print "</g>"
    }'
}

# glyph_at NAME FACTOR OUTPUT: draws the glyph NAME.mvg (the drawing commands of an 18 x 18
# glyph, in its own pixels) FACTOR times its size and writes OUTPUT: the glyph, then its
# disabled look, on a transparent background. The disabled look keeps only the dark parts of
# the glyph, in grey over a white copy FACTOR pixels below and to the right; its light parts
# (the white "i") stay see-through.
glyph_at() {
  side=$((18 * $2))
  size=$((side * SCALE))
  { echo "scale $(($2 * SCALE)),$(($2 * SCALE))"; cat "$work/$1.mvg"; } > "$work/$1-drawn.mvg"
  convert -size ${size}x${size} xc:none -draw "$(cat "$work/$1-drawn.mvg")" \
    -resize ${side}x${side} "$work/$1-on.png"
  convert "$work/$1-on.png" \( +clone -alpha off -colorspace gray -threshold 60% -negate \) \
    \( -clone 0 -alpha extract \) -delete 0 -compose multiply -composite "$work/$1-dark.png"
  convert "$work/$1-dark.png" -background 'rgb(128,128,128)' -alpha shape "$work/$1-grey.png"
  convert "$work/$1-dark.png" -background white -alpha shape "$work/$1-white.png"
  convert -size ${side}x${side} xc:none "$work/$1-white.png" -geometry +$2+$2 -composite \
    "$work/$1-grey.png" -composite "$work/$1-off.png"
  convert "$work/$1-on.png" "$work/$1-off.png" +append -strip "PNG32:$3"
}

# glyph NAME: reads the glyph's drawing commands from standard input and writes NAME.png, and
# NAME@2x.png from the same drawing at twice the size.
glyph() {
  cat > "$work/$1.mvg"
  glyph_at "$1" 1 "$1.png"
  glyph_at "$1" 2 "$1@2x.png"
}

# icon_svg SIZE WEIGHT [EVERY]: the program icon as an SVG picture SIZE pixels square: the
# motif on a black rounded square with a grey rim, its strokes WEIGHT times as wide as the
# emblem's (EVERY as for flock_draw).
icon_svg() {
  side=$1
  edge=$(awk -v side="$side" 'BEGIN { e = side / 32; print (e < 1 ? 1 : e) }')
  echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$side\" height=\"$side\"" \
    "viewBox=\"0 0 $side $side\">"
  echo "<title>Dorevo Dovedi Virov</title>"
  awk -v side="$side" -v edge="$edge" 'BEGIN {
    printf "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\"", edge, edge,
      side - 2 * edge, side - 2 * edge, side / 5
    printf " fill=\"black\" stroke=\"rgb(96,96,96)\" stroke-width=\"%g\"/>\n", edge
  }'
  flock_draw svg $((side / 8)) $((side / 8)) $((side * 3 / 4)) "$2" "${3:-1}"
  echo "</svg>"
}

# icon SVG_FILE SIZE PNG_FILE: renders the SVG picture to a PNG SIZE pixels square.
icon() {
  rsvg-convert -w "$2" -h "$2" "$1" -o "$work/icon.png"
  convert "$work/icon.png" -strip "PNG32:$3"
}

# emblem FACTOR OUTPUT: the emblem FACTOR times 108 x 105, on black in a 256-colour palette;
# the motif keeps to the left 105 columns (times FACTOR), since the dialog shows only those.
emblem() {
  flock_draw mvg 0 0 $((105 * $1 * SCALE)) 1 > "$work/emblem.mvg"
  convert -size $((108 * $1 * SCALE))x$((105 * $1 * SCALE)) xc:black \
    -draw "$(cat "$work/emblem.mvg")" -resize $((108 * $1))x$((105 * $1)) -colors 256 -strip \
    "PNG8:$2"
}
emblem 1 emblem.png
emblem 2 emblem@2x.png

# The icons: the scalable one, and one drawing for each smaller size, its strokes the wider
# the smaller the icon so that they stay visible. The 64-pixel one is also the window icon,
# and icon@2x.png the same drawing at 128 pixels.
mkdir -p icons
icon_svg 128 1.2 > icons/flitt_ss.svg
icon icons/flitt_ss.svg 128 icons/128x128.png
for drawn in "16 3 4 icons/16x16.png" "32 2.2 1 icons/32x32.png" "48 1.8 1 icons/48x48.png"; do
  set -- $drawn
  icon_svg "$1" "$2" "$3" > "$work/icon.svg"
  icon "$work/icon.svg" "$1" "$4"
done
icon_svg 64 1.5 > "$work/window-icon.svg"
icon "$work/window-icon.svg" 64 icon.png
icon "$work/window-icon.svg" 128 icon@2x.png

# Our own OK glyph: a green tick, with a small flitt stroke flying in at its upper left.
glyph glyph_ok <<'EOF'
fill none stroke-linecap round stroke-linejoin round
stroke 'rgb(0,150,0)' stroke-width 3
polyline 4,10 7.5,14 15,4
stroke 'rgb(220,0,200)' stroke-width 2
line 2,2.5 6,5.5
EOF

# Our own About glyph: a white "i" in a blue disc.
glyph glyph_about <<'EOF'
fill 'rgb(20,70,200)' stroke 'rgb(10,40,130)' stroke-width 1
circle 9,9 9,1
fill white stroke none
circle 9,5 9,3.4
rectangle 7.9,7.4 10.1,14
EOF

# The OK kind's glyph: a plain green check.
glyph stock_ok <<'EOF'
fill none stroke-linecap round stroke-linejoin round
stroke 'rgb(0,140,0)' stroke-width 3
polyline 3,9.5 7,14 15,4
EOF

# The cancel kind's glyph: a red cross.
glyph stock_cancel <<'EOF'
fill none stroke-linecap round
stroke 'rgb(200,0,0)' stroke-width 3
line 4,4 14,14
line 14,4 4,14
EOF

# The ignore kind's glyph: a blue arrow leaping over a grey block.
glyph stock_ignore <<'EOF'
fill 'rgb(130,130,130)' stroke 'rgb(60,60,60)' stroke-width 0.6
rectangle 5.5,12 9,16.5
fill none stroke-linecap round stroke-linejoin round stroke 'rgb(20,70,200)' stroke-width 1.8
polyline 2,15.5 2.2,13 2.8,10.8 3.8,8.8 5,7.3 6.4,6.3 8,6 9.6,6.3 11,7.3 12.2,8.8 13.2,10.7
fill 'rgb(20,70,200)' stroke 'rgb(20,70,200)' stroke-width 0.4
polygon 14.6,14.8 15.6,9.6 10.6,11.4
EOF
