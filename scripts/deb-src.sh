# SPDX-License-Identifier: MIT
# Sourced by the setup scripts that build libraries from Debian's source packages.
#
# have_deb_src: whether apt has a deb-src entry. add_deb_src: adds one with the same archives and
# suites as the binary entries (the caller runs apt-get update after it). Both use "${sudo_cmd[@]}"
# when the caller set it.

have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

add_deb_src() {
  local list=/etc/apt/sources.list.d/tiltball-deb-src.sources
  echo "setup: adding $list" >&2
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | ${sudo_cmd[@]+"${sudo_cmd[@]}"} tee "$list" >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' |
      ${sudo_cmd[@]+"${sudo_cmd[@]}"} tee /etc/apt/sources.list.d/tiltball-deb-src.list >/dev/null
  fi
}
