#!/usr/bin/env bash
# Called by `scripts/run pages` after the build: serves the example site on
# 127.0.0.1 through lighttpd until Ctrl+C. Every page of the site's menu is
# answered by quillon; /cgi-bin/ostrel is ostrel's form, on the demo data
# source "demo". The server's configuration, document root and data source
# live in a temporary folder that goes with the server.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD
bin=$top/build/bin
site=$top/menupage/site
source scripts/lib/demo-data-source.sh

state=$(mktemp -d "${TMPDIR:-/tmp}/pages.XXXXXX")
server=""
stop() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$state"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The document root: an empty file for each page of the menu (quillon writes
# the page), the template quillon finds under DOCUMENT_ROOT, the style sheet
# and the picture of ostrel's form.
root=$state/root
mkdir -p "$root"
while read -r _ _ url _; do
  [[ $url == /* ]] || continue
  mkdir -p "$root$(dirname "$url")"
  : >"$root$url"
done <"$site/menu.dat"
cp "$site/menu.tpl" "$site/menu.css" "$root/"
cp -r "$site/images" "$root/"

make_demo_data_source "$state/odbc"

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

for port in $(seq 8080 8179); do
  port_in_use "$port" && continue
  cat >"$state/lighttpd.conf" <<CONF
server.document-root = "$root"
server.bind = "127.0.0.1"
server.port = $port
server.errorlog = "$state/error.log"
server.modules = ("mod_alias", "mod_setenv", "mod_cgi")
index-file.names = ("index.html")
mimetype.assign = (".html" => "text/html", ".css" => "text/css", ".gif" => "image/gif")
alias.url = ("/cgi-bin/ostrel" => "$bin/ostrel")
\$HTTP["url"] =~ "^/cgi-bin/" { cgi.assign = ("" => "") }
else \$HTTP["url"] =~ "\\.html\$" { cgi.assign = (".html" => "$bin/quillon") }
# ostrel's bounds on one request (its defaults, named); the data sources
# of its own odbc.ini alone (SYSODBCINI too, else iODBC also reads
# /etc/odbc.ini); lighttpd ends a program silent for 90 s with a 504.
setenv.add-environment = (
  "QUILLON_SITEMAP" => "$site/menu.dat",
  "ODBCINI" => "$state/odbc/odbc.ini",
  "SYSODBCINI" => "$state/odbc/odbc.ini",
  "ODBCINSTINI" => "$state/odbc/odbcinst.ini",
  "OSTREL_MEMORY_MB" => "512",
  "OSTREL_CPU_SECONDS" => "60"
)
cgi.limits = ("read-timeout" => 90)
CONF
  lighttpd -D -f "$state/lighttpd.conf" 2>>"$state/stderr.log" &
  server=$!
  for _ in $(seq 50); do
    port_in_use "$port" && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  if port_in_use "$port" && kill -0 "$server" 2>/dev/null; then
    break
  fi
  # Taken meanwhile, or refused: the next port.
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
done
if [[ -z $server ]]; then
  echo "scripts/run pages: lighttpd did not start:" >&2
  cat "$state/stderr.log" "$state/error.log" >&2 2>/dev/null || true
  exit 1
fi

cat <<TEXT
The example site is served on 127.0.0.1, port $port. Open in a browser on this machine:
  http://127.0.0.1:$port/products/widgets/blue.html   quillon's menu, "Blue widgets" selected
  http://127.0.0.1:$port/cgi-bin/ostrel                ostrel's form: DSN Name "demo", a statement
                                                      such as: select name, room, phone from staff
Ctrl+C stops the server.
TEXT
wait "$server"
