#!/usr/bin/env bash
# Formats the C++ sources of src tests bench tools fuzz with the repository's .clang-format.
#   tools/format.sh           rewrite the files in place
#   tools/format.sh --check   change nothing; list every file that is not formatted and fail if there is one
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
command -v "$CLANG_FORMAT" >/dev/null 2>&1 || { echo "format.sh: $CLANG_FORMAT is not installed" >&2; exit 1; }

cd "$ROOT"
mapfile -d '' files < <(find src tests bench tools fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null |
    sort -z)
[[ ${#files[@]} -gt 0 ]] || { echo "format.sh: no sources found" >&2; exit 1; }

if [[ ${1:-} == --check ]]; then
    # One run over every file; its diagnostics ("file:line:col: error: ...") name the files that differ.
    report="$("$CLANG_FORMAT" --dry-run --Werror "${files[@]}" 2>&1)" && status=0 || status=$?
    if [[ $status -ne 0 ]]; then
        mapfile -t unformatted < <(grep -oP '^[^:]+(?=:\d+:\d+: error)' <<<"$report" | sort -u)
        [[ ${#unformatted[@]} -gt 0 ]] && printf '%s\n' "${unformatted[@]}" || printf '%s\n' "$report"
        echo "format.sh: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format; run ./zelvo.sh format" >&2
        exit 1
    fi
    echo "format.sh: ${#files[@]} files match .clang-format"
else
    "$CLANG_FORMAT" -i "${files[@]}"
fi
