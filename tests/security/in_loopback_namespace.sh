#!/bin/sh
# Runs a program in a network namespace of its own whose only interface is loopback, up: nothing
# it sends can leave the machine. Where no such namespace can be made, it runs the program as
# it is, and the program skips what needs one.
if unshare --net true 2>/dev/null; then
  exec unshare --net sh -c 'ip link set lo up && exec "$@"' sh "$@"
elif unshare --net --map-root-user true 2>/dev/null; then
  exec unshare --net --map-root-user sh -c 'ip link set lo up && exec "$@"' sh "$@"
fi
exec "$@"
