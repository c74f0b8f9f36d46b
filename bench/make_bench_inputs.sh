#!/usr/bin/env bash
# Builds the benchmark inputs from files found on this machine:
#
#   text-1mb.txt     1,000,000 bytes of English text (licence texts, manuals)
#   mixed-3mb.bin    about 3 MB: English text, HTML, a binary table, PDFs and
#                    a JPEG, one after another
#   small-files-3mb.tar  about 3 MB: a tar archive of many small files (under
#                    32 kB) of five kinds, one of each kind in turn: text,
#                    HTML, C source, compiled programs and libraries, GIF and
#                    PNG images
#   mixed-NNmb.bin   with --scale: the same five kinds interleaved in slices,
#                    repeated to 1, 10 and 100 MB, so that every size holds the
#                    same mix and time per MB can be compared
#
# usage: bench/make_bench_inputs.sh [--scale] DIR
set -eu  # no pipefail: head ends the pipelines that feed it early

scale=0
if [[ ${1:-} == --scale ]]; then scale=1; shift; fi
dir=${1:?usage: make_bench_inputs.sh [--scale] DIR}
mkdir -p "$dir"
parts="$dir/parts"
mkdir -p "$parts"

# Every text file of one kind under the given roots, in a fixed order.
files_of() { # pattern roots...
  local pattern=$1; shift
  find "$@" -type f -name "$pattern" 2>/dev/null | LC_ALL=C sort
}
cat_files() { while read -r f; do cat "$f"; done; }

# English text: licence texts first, then manuals.
english() {
  { files_of '*' /usr/share/common-licenses
    files_of '*.txt' /usr/share/vim
    files_of '*.txt' /usr/share/doc; } | cat_files
}
english | head -c 1000000 > "$dir/text-1mb.txt"
english | tail -c +1000001 | head -c 900000 > "$parts/1-text"

files_of '*.html' /usr/share/doc | cat_files | head -c 800000 > "$parts/2-html"

# A binary table: the character-class table of the C locale, or a compiled
# magic database.
table=""
for candidate in /usr/lib/locale/C.utf8/LC_CTYPE /usr/lib/locale/C.UTF-8/LC_CTYPE \
                 /usr/lib/locale/locale-archive /usr/share/misc/magic.mgc /usr/lib/file/magic.mgc; do
  if [[ -s $candidate ]]; then table=$candidate; break; fi
done
if [[ -z $table ]]; then echo "no binary table found" >&2; exit 1; fi
head -c 350000 "$table" > "$parts/3-table"

# PDFs from the documentation, whole files, about 400 kB of them; one made
# with ImageMagick when there are none.
: > "$parts/4-pdf"
while read -r f; do
  cat "$f" >> "$parts/4-pdf"
  [[ $(stat -c %s "$parts/4-pdf") -ge 400000 ]] && break
done < <(files_of '*.pdf' /usr/share)
if [[ ! -s $parts/4-pdf ]]; then
  convert -seed 3 -size 1000x1400 plasma:fractal "$parts/page.pdf"
  cat "$parts/page.pdf" > "$parts/4-pdf"
fi

# A photograph-like JPEG, made the same way on every run.
convert -seed 7 -size 1600x1200 plasma:fractal -quality 90 "$parts/photo.jpg"
cp "$parts/photo.jpg" "$parts/5-jpeg"

cat "$parts"/[1-5]-* > "$dir/mixed-3mb.bin"

# Many small files of five kinds: the names of each kind's files, in a fixed
# order, up to about 450 kB of them, then one name of each kind in turn.
# With the archive's headers and padding that makes about 3 MB.
small_files_of() { # pattern roots...
  local pattern=$1; shift
  find "$@" -maxdepth 6 -type f -size -32k -name "$pattern" 2>/dev/null | LC_ALL=C sort
}
up_to_share() { # file names in, names out until they hold 450 kB
  local total=0 f
  while read -r f; do
    echo "$f"
    total=$((total + $(stat -c %s "$f")))
    [[ $total -ge 450000 ]] && break
  done
}
elf_only() { # file names in, those of compiled programs and libraries out
  local f
  while read -r f; do
    [[ $(head -c 4 "$f" | od -An -c | tr -d ' ') == 177ELF ]] && echo "$f"
  done
}
{ small_files_of '*.txt' /usr/share/doc; small_files_of '*.md' /usr/share/doc; } | up_to_share > "$parts/list-1"
small_files_of '*.html' /usr/share/doc | up_to_share > "$parts/list-2"
small_files_of '*.[ch]' /usr/include /usr/share/doc | up_to_share > "$parts/list-3"
find /usr/bin /usr/sbin /usr/lib/x86_64-linux-gnu -maxdepth 1 -type f -size -32k 2>/dev/null |
  LC_ALL=C sort | elf_only | up_to_share > "$parts/list-4"
{ small_files_of '*.gif' /usr/share/doc; small_files_of '*.png' /usr/share/icons /usr/share/pixmaps; } |
  up_to_share > "$parts/list-5"
paste -d '\n' "$parts"/list-[1-5] | sed '/^$/d' > "$parts/small-files"
# The same archive on every run: fixed owners, times and order.
tar --create --file="$dir/small-files-3mb.tar" --format=gnu --no-recursion \
  --owner=0 --group=0 --numeric-owner --mtime=@0 --absolute-names \
  --files-from="$parts/small-files"

if [[ $scale == 1 ]]; then
  # Sixteen rounds; each takes the next sixteenth of every part.
  rounds=16
  base="$parts/interleaved"
  : > "$base"
  for ((round = 0; round < rounds; ++round)); do
    for part in "$parts"/[1-5]-*; do
      size=$(stat -c %s "$part")
      slice=$(( (size + rounds - 1) / rounds ))
      dd if="$part" bs=64K iflag=skip_bytes,count_bytes skip=$((round * slice)) count=$slice \
        status=none >> "$base"
    done
  done
  for mb in 1 10 100; do
    bytes=$((mb * 1000000))
    # cat fails once head has what it needs, which ends the loop.
    while cat "$base"; do :; done 2>/dev/null | head -c "$bytes" > "$dir/mixed-${mb}mb.bin"
  done
fi
rm -rf "$parts"
ls -l "$dir"
