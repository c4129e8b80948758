# The manager's help file is compiled from its pages by chmcmd (manager/shell/help).
#
# Sourced by scripts/setup.sh: adds the packages it needs.
packages+=(fp-utils)
