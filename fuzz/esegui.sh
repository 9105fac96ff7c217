#!/bin/sh
# Runs every fuzzer of a build for the given time, each on its own corpus (seeds and the regression
# cases found so far). New interesting inputs go to a scratch folder, never into the repository.
#   fuzz/esegui.sh BUILD_DIR SECONDS
set -e
[ -d "$1" ] || { echo "uso: fuzz/esegui.sh CARTELLA_DI_BUILD [SECONDI]" >&2; exit 2; }
build="$(cd "$1" && pwd)"
secondi="${2:-30}"
cd "$(dirname "$0")"
lavoro="$(mktemp -d)"
trap 'rm -rf "$lavoro"' EXIT
esito=0
for programma in "$build"/fuzz/fuzz_*; do
    [ -f "$programma" ] && [ -x "$programma" ] || continue
    nome="$(basename "$programma" | sed 's/^fuzz_//')"
    mkdir -p "$lavoro/$nome"
    echo "== $nome ($secondi s)"
    if ! "$programma" -max_total_time="$secondi" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
            -artifact_prefix="$lavoro/$nome-" "$lavoro/$nome" "corpus/$nome" >"$lavoro/$nome.log" 2>&1; then
        tail -40 "$lavoro/$nome.log"
        for artefatto in "$lavoro/$nome-"*; do
            [ -f "$artefatto" ] && { echo "ingresso che lo fa fallire:"; od -c "$artefatto" | head -20; }
        done
        esito=1
    else
        grep -E "^Done [0-9]+ runs" "$lavoro/$nome.log" | tail -1
    fi
done
exit $esito
