#!/usr/bin/env bash
# Fails, naming file and line, on an include of the application's code that
# runs against its layers (cashier/CMakeLists.txt makes one library of each):
# from the bottom, cashier/build_info, cashier/core with cashier/l10n, the
# features (cashier/features/<feature>), cashier/app and cashier/main.cpp.
# A file may include its own layer and those below it; a feature may include
# another feature, but the features' includes must not run in a loop. Tests
# (any tests/ folder) are left out: a suite may reach across.
#
#   bash scripts/check_layers.sh [ROOT]     checks ROOT (the tree by default)
#   bash scripts/check_layers.sh --self-check
#       plants one wrong-way include of each kind in a copy of the tree and
#       fails unless each is caught and the copy without one passes.
set -euo pipefail
cd "$(dirname "$0")/.."

# Features that live in one library because they still include each other;
# the second of each pair counts as the first.
readonly CLOSE_GROUPS="reservation:floor_plan"
# Features whose screens are a library above the rest of the feature, since
# what lies between (the order engine, the shifts) uses the lower part and is
# used by the screens; a presentation/ folder of these counts as
# <feature>_screens.
readonly SPLIT_FEATURES="auth floor_plan orders_overview pos"
# Folders inside a feature that are a library of their own above the rest
# of it and above the features they gather (the settings page places the
# cards of printing, the scale, the shifts...); folder:unit.
readonly PAGE_FOLDERS="settings/presentation/page:settings_page"

check() {
  local root=$1 edges
  edges=$(mktemp)
  local status=0
  (cd "$root" && find cashier \( -name '*.h' -o -name '*.cpp' \) -not -path '*/tests/*' -print0 |
    xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"cashier/' || true) |
    awk -v groups="$CLOSE_GROUPS" -v splits="$SPLIT_FEATURES" -v pages="$PAGE_FOLDERS" -v edges="$edges" '
      BEGIN {
        n = split(pages, folders, " ");
        for (i = 1; i <= n; ++i) { split(folders[i], p, ":"); page["cashier/features/" p[1] "/"] = p[2]; }
        n = split(groups, pairs, " ");
        for (i = 1; i <= n; ++i) { split(pairs[i], p, ":"); group[p[1]] = p[2]; }
        n = split(splits, names, " ");
        for (i = 1; i <= n; ++i) splitFeature[names[i]] = 1;
        rank["build_info"] = 0; rank["core"] = 1; rank["feature"] = 2; rank["app"] = 3; rank["main"] = 4;
        found = 0;
      }
      function unit(path,   a, f) {
        split(path, a, "/");
        if (a[2] == "build_info") return "build_info";
        if (a[2] == "core" || a[2] == "l10n") return "core";
        if (a[2] == "app") return "app";
        if (a[2] == "main.cpp") return "main";
        if (a[2] != "features") return "";
        for (prefix in page) if (index(path, prefix) == 1) return "feature:" page[prefix];
        f = (a[3] in group) ? group[a[3]] : a[3];
        if ((f in splitFeature) && a[4] == "presentation") f = f "_screens";
        return "feature:" f;
        return "";
      }
      function layer(u) { return u ~ /^feature:/ ? "feature" : u; }
      {
        file = $0; sub(/:.*/, "", file);
        line = $0; sub(/^[^:]*:/, "", line); sub(/:.*/, "", line);
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc);
        from = unit(file); to = unit(inc);
        if (from == "" || to == "" || from == to) next;
        if (rank[layer(to)] > rank[layer(from)]) {
          printf "%s:%s: %s includes %s, a layer above it (%s)\n", file, line, from, to, inc > "/dev/stderr";
          found = 1;
        } else if (layer(from) == "feature" && layer(to) == "feature") {
          print from, to, file ":" line ": " from " includes " to " (" inc ")" > edges;
        }
      }
      END { exit found }' || status=1
  # tsort names the features of a loop on its standard error.
  local loop
  if ! loop=$(cut -d' ' -f1,2 "$edges" | tsort 2>&1 >/dev/null); then
    local members
    members=$(printf '%s\n' "$loop" | grep -v 'contains a loop' | sed 's/^tsort: //' | sort -u)
    echo "the features' includes run in a loop: $(tr '\n' ' ' <<<"$members")" >&2
    awk -v members="$members" '
      BEGIN { n = split(members, m, "\n"); for (i = 1; i <= n; ++i) in_loop[m[i]] = 1; }
      ($1 in in_loop) && ($2 in in_loop) && !seen[$1 " " $2]++ { $1 = ""; $2 = ""; sub(/^  /, ""); print }
    ' "$edges" >&2
    status=1
  fi
  rm -f "$edges"
  return $status
}

self_check() {
  local copy status=0
  copy=$(mktemp -d)
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- 'cashier/*.h' 'cashier/*.cpp'
  else
    find cashier \( -name '*.h' -o -name '*.cpp' \) -print0
  fi | xargs -0 cp --parents -t "$copy"
  if ! check "$copy" 2>/dev/null; then
    echo "self-check: the tree itself does not pass" >&2
    rm -rf "$copy"
    return 1
  fi
  # file to plant in | include planted | what it shows
  local plants=(
    'cashier/core/ui/navigator.cpp|cashier/features/pos/domain/order_rules.h|core -> feature'
    'cashier/core/ui/navigator.cpp|cashier/app/app_shell.h|core -> app'
    'cashier/l10n/labels.cpp|cashier/features/floor_plan/domain/floor_plan_rules.h|l10n -> feature'
    'cashier/build_info/app_info.cpp|cashier/core/providers/provider.h|build info -> core'
    'cashier/features/settings/domain/pos_settings.cpp|cashier/app/app_shell.h|feature -> app'
    'cashier/features/settings/domain/pos_settings.cpp|cashier/features/pos/domain/order_rules.h|feature <-> feature loop'
    'cashier/features/pos/presentation/controllers/terminal_payment_controller.cpp|cashier/features/payment/presentation/payment_modal.h|feature <-> feature loop (pos -> payment)'
    'cashier/features/settings/domain/pos_settings.cpp|cashier/features/reservation/presentation/reservation_parts.h|feature <-> feature loop through a close group'
    'cashier/features/pos/domain/order_rules.cpp|cashier/features/pos/presentation/cashier_terminal.h|feature <-> feature loop (order engine -> its screens)'
    'cashier/features/settings/presentation/fullscreen_toggle_button.cpp|cashier/features/settings/presentation/page/updates_section.h|feature <-> feature loop (settings -> its page)'
  )
  local plant file include what
  for plant in "${plants[@]}"; do
    IFS='|' read -r file include what <<<"$plant"
    cp "$file" "$copy/$file"
    printf '#include "%s"\n' "$include" >>"$copy/$file"
    if check "$copy" 2>/dev/null; then
      echo "self-check: a planted $what include was not caught ($file)" >&2
      status=1
    else
      echo "self-check: caught a planted $what include"
    fi
    cp "$file" "$copy/$file"
  done
  rm -rf "$copy"
  return $status
}

if [[ ${1:-} == --self-check ]]; then
  self_check
else
  check "${1:-.}" || {
    echo "Include only your own layer and those below it; where two features need each other, the lower one owns the interface." >&2
    exit 1
  }
fi
