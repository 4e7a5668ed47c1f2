# Sourced by the bench scripts: servers they start, waited for by what the server itself says
# (a blocking read of its output, bounded), never by polling a file.

# Xvfb on a free display with screen SIZE (WxHxD): sets DISPLAY and xvfb_pid.
start_xvfb() {
  local number
  exec {xvfb_fd}< <(exec Xvfb -displayfd 1 -screen 0 "$1" -nolisten tcp -noreset 2>/dev/null)
  xvfb_pid=$!
  IFS= read -r -t 30 number <&"$xvfb_fd" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
}

# The command (a vorn-hall) with its output in OUT: sets hall_pid and hall_url once it listens.
start_hall() {
  local out=$1 line
  shift
  exec {hall_fd}< <(exec "$@" 2>&1)
  hall_pid=$!
  while IFS= read -r -t 30 line <&"$hall_fd"; do
    echo "$line" >>"$out"
    case $line in
      *"listening on "*)
        hall_url=${line##*listening on }
        cat <&"$hall_fd" >>"$out" &
        return 0
        ;;
    esac
  done
  echo "the hall did not start: $(cat "$out")" >&2
  return 1
}
