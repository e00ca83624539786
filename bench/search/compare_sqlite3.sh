#!/bin/sh
# The search's count and first page, as the app sends them, in the sqlite3 shell: N runs of both
# statements for a plain one-letter query and for an OR query, less the shell's start-up, per run.
# The best of five trials, as the machine may be busy. Compare with bench_search's
# BM_SearchPlainOneLetter and BM_SearchOrQuery (best of --benchmark_repetitions=5).
set -eu
db=${1:-assets/database/phrases.db}
n=${2:-2000}
startup() { s=$(date +%s%N); echo "SELECT 1;" | sqlite3 "$db" >/dev/null; e=$(date +%s%N); echo $((e - s)); }
time_statements() {  # $1: the condition
    file=$(mktemp)
    i=0
    while [ $i -lt "$n" ]; do
        echo "SELECT count(*) FROM tabla WHERE $1; SELECT * FROM tabla WHERE $1 LIMIT 20 OFFSET 0;" >>"$file"
        i=$((i + 1))
    done
    best=0
    for trial in 1 2 3 4 5; do
        base=$(startup)
        s=$(date +%s%N)
        sqlite3 "$db" <"$file" >/dev/null
        e=$(date +%s%N)
        t=$(( (e - s - base) / n / 1000 ))
        if [ $best -eq 0 ] || [ $t -lt $best ]; then best=$t; fi
    done
    rm -f "$file"
    echo "$best us per count + page"
}
printf 'plain "a":          '
time_statements "phrase LIKE '% a%' OR phrase LIKE 'a%'"
printf 'OR "amore|vita":    '
time_statements "(phrase LIKE '% amore%' OR phrase LIKE 'amore%') OR (phrase LIKE '% vita%' OR phrase LIKE 'vita%')"
