# Sourced by run.sh and test.sh before anything is installed or built: sets
# JOBS, the number of build (and test) jobs, from the JOBS the caller gave;
# unset or empty means every core. Anything but a whole number above 0
# (leading zeros allowed) stops the script with a message.
JOBS_ASKED="${JOBS:-$(nproc)}"
JOBS="$JOBS_ASKED"
while [ "${JOBS#0}" != "$JOBS" ]; do JOBS="${JOBS#0}"; done
case "$JOBS" in
  ''|*[!0-9]*) echo "$(basename "$0"): JOBS must be a whole number above 0, not '$JOBS_ASKED'" >&2; exit 2 ;;
esac
