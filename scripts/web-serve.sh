# Sourced by the web scripts: serves build/web/site on a free loopback port (its address in
# $site_url), compressed as a web server would send it, until the sourcing script exits.
site=build/web/site
# The interpreter itself, not a wrapper script, so that the trap below stops the server.
python=$(python3 -c 'import sys; print(sys.executable)')
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$python" scripts/web_static_server.py "$site" "$port" >build/web/server.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  "$python" -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
    2>/dev/null && break
  sleep 0.1
done
site_url="http://127.0.0.1:$port"
