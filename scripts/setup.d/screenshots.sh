# Window tests save screenshots of real windows on the virtual display as PNG files:
# xwd grabs a window, ImageMagick's convert writes the PNG.
#
# Sourced by scripts/setup.sh: adds the packages it needs.
packages+=(x11-apps imagemagick)
