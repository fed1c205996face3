#!/usr/bin/env bash
# The dependency rule, checked whole. Every include of one of our headers must follow an edge of
# the table below, from the folder of the file that includes to the folder of the header (a
# folder's own headers are always allowed). The layers go down only: the program on the
# subsystems, the subsystems on the runtime, everything on platform/, numeric/ at the bottom; a
# front end knows platform/ and the shared front-end folders, a file in frontends/ itself (the
# test that the screens agree) knows the screens, and app/ picks the front end.
# Test files (a name with _test. or _test_ in it) may include test_support/ as well. Host
# headers (SDL, termios, chafa) stay in frontends/ and bench/ (SDL2_gfx is a speed peer there).
# A folder that is not in the table fails the check: a new folder gets its line here.
# Usage: check_includes.sh [REPO_ROOT]; prints each offending line and exits 1 if there is any.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

# folder               the folders it may include from, besides itself
edges='
numeric
platform
runtime                platform numeric
console                runtime platform numeric
graphics               runtime platform numeric
program                console graphics runtime platform numeric
test_support           console graphics runtime platform numeric
frontends/keyboard     platform
frontends/run          frontends/keyboard platform
frontends/picture      platform
frontends/outputs      frontends/picture frontends/run platform
frontends/replay       frontends/keyboard frontends/run frontends/outputs platform
frontends/headless     frontends/keyboard frontends/run platform
frontends/terminal     frontends/keyboard frontends/run frontends/picture frontends/outputs platform
frontends/window       frontends/keyboard frontends/run frontends/picture frontends/outputs platform
frontends/web          frontends/keyboard frontends/run frontends/picture platform
frontends              frontends/keyboard frontends/terminal frontends/window platform
app                    frontends/keyboard frontends/run frontends/picture frontends/outputs frontends/replay frontends/headless frontends/terminal frontends/window frontends/web program runtime platform
tests                  program console graphics runtime platform numeric test_support
bench                  frontends/terminal frontends/picture program console graphics runtime platform numeric test_support
tools
'

mapfile -t files < <(find . \( -name 'build*' -o -name .git \) -prune -o \
  \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.cc' \) -type f -print |
  sed 's|^\./||' | sort)
((${#files[@]})) || exit 0

grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${files[@]}" |
  awk -v edges="$edges" '
    # The folder a path is in: frontends/NAME for a front end, otherwise the top folder.
    function folder(path, parts, n) {
      n = split(path, parts, "/")
      if (n < 2) return "."
      if (parts[1] == "frontends" && n > 2) return parts[1] "/" parts[2]
      return parts[1]
    }
    function report(rule) {
      print location ": " rule
      bad = 1
    }
    BEGIN {
      n = split(edges, lines, "\n")
      for (i = 1; i <= n; ++i) {
        m = split(lines[i], words, " ")
        if (m == 0) continue
        known[words[1]] = 1
        for (j = 2; j <= m; ++j) allowed[words[1] "|" words[j]] = 1
      }
    }
    {
      # FILE:LINE:TEXT, with the include target between its quotes or angle brackets.
      location = $0
      split($0, head, ":")
      file = head[1]
      text = substr($0, length(head[1]) + length(head[2]) + 3)
      quoted = text ~ /include[[:space:]]*"/
      target = text
      sub(/^[^"<]*["<]/, "", target)
      sub(/[">].*$/, "", target)
      from = folder(file)
      if (target ~ /^(SDL|termios\.h|chafa)/ && from !~ /^(frontends\/|bench$)/) {
        report("host header outside frontends/ and bench/")
        next
      }
      if (target ~ /(^|\/)\.\.(\/|$)/) {
        report("include through ..: name the header from the top of the tree")
        next
      }
      if (!quoted && !(folder(target) in known)) next  # a system or library header
      if (quoted && target !~ /\//) next                # a header beside the file
      to = folder(target)
      if (!(from in known)) {
        report(from "/ is not in the table of allowed includes")
      } else if (!(to in known)) {
        report("includes from " to "/, which is not in the table of allowed includes")
      } else if (from != to && !((from "|" to) in allowed) &&
                 !(to == "test_support" && file ~ /_test[._]/)) {
        report(from "/ may not include " to "/")
      }
    }
    END { exit bad }'
