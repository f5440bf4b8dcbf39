#!/usr/bin/env bash
# Makes the till's two sound files from nothing but speech synthesis and tone
# generation: the number words of spoken queue tickets, each cut or padded to
# its slot in the clip table (cashier/core constants), and the short chime.
#
#   bash scripts/make_audio_assets.sh            writes cashier/assets/audio/
#   bash scripts/make_audio_assets.sh --check    checks the committed files
#
# The check reads every slot of the table back from the finished mp3 and fails
# when one lies past the file's end or holds no sound.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/cashier/assets/audio"
mode="${1:-make}"

# key start end words: the same slots as numberAudioSegments.
slots=(
  "1 0.0 0.395 bir" "2 0.395 0.95 ikki" "3 0.95 1.315 uch" "4 1.315 1.82 to'rt"
  "5 1.82 2.36 besh" "6 2.36 3.0 olti" "7 3.0 3.69 yetti" "8 3.69 4.5 sakkiz"
  "9 4.5 5.33 to'qqiz" "10 5.33 5.76 o'n" "20 5.76 6.53 yigirma" "30 6.53 7.3 o'ttiz"
  "40 7.3 7.822 qirq" "50 7.822 8.553 ellik" "60 8.553 9.392 oltmish"
  "70 9.392 10.223 yetmish" "80 10.223 11.0 sakson" "90 11.0 11.747 to'qson"
  "hundred 11.747 12.37 yuz" "100 12.37 13.076 yuz" "200 13.076 13.951 ikki_yuz"
  "300 13.951 14.683 uch_yuz" "400 14.683 15.4 to'rt_yuz" "500 15.4 16.223 besh_yuz"
  "600 16.223 17.049 olti_yuz" "700 17.049 18.0 yetti_yuz" "800 18.0 19.0 sakkiz_yuz"
  "900 19.0 19.891 to'qqiz_yuz" "thousand 19.891 20.46 ming" "1000 20.46 21.154 ming"
  "2000 21.154 21.918 ikki_ming" "3000 21.918 22.498 uch_ming" "4000 22.498 23.082 to'rt_ming"
  "5000 23.082 23.717 besh_ming" "6000 23.717 24.426 olti_ming" "7000 24.426 25.205 yetti_ming"
  "8000 25.205 26.087 sakkiz_ming" "9000 26.087 26.842 to'qqiz_ming"
  "10000 26.842 27.437 o'n_ming" "ready 27.437 29.5 tayyor"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

check() {
  local file="$out/numbers.mp3"
  local total
  total="$(soxi -D "$file")"
  local failed=0
  for slot in "${slots[@]}"; do
    read -r key start end _ <<<"$slot"
    if awk -v e="$end" -v t="$total" 'BEGIN { exit !(e > t + 0.001) }'; then
      echo "clip \"$key\" ends at $end s, past the file's $total s" >&2
      failed=1
      continue
    fi
    local rms
    rms="$(sox "$file" -n trim "$start" "=$end" stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')"
    if awk -v r="$rms" 'BEGIN { exit !(r < 0.005) }'; then
      echo "clip \"$key\" ($start-$end s) holds no sound (RMS $rms)" >&2
      failed=1
    fi
  done
  local chime_rms
  chime_rms="$(sox "$out/queue_chime.wav" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')"
  if awk -v r="$chime_rms" 'BEGIN { exit !(r < 0.005) }'; then
    echo "the chime holds no sound" >&2
    failed=1
  fi
  [ "$failed" -eq 0 ] && echo "audio assets: ${#slots[@]} clips inside ${total} s, all with sound"
  return "$failed"
}

make() {
  # Short words come out of the slot trim before the pad: no warning needed.
  export SOX_OPTS=-V1
  mkdir -p "$out"
  local parts=()
  local i=0
  for slot in "${slots[@]}"; do
    read -r key start end words <<<"$slot"
    local length
    length="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')"
    espeak-ng -v uz -s 190 -w "$work/raw_$i.wav" "${words//_/ }"
    # Silence trimmed from the front, then padded and cut to the slot exactly.
    sox "$work/raw_$i.wav" -r 44100 -c 1 "$work/clip_$i.wav" \
      silence 1 0.01 0.5% tempo -s 1.0 pad 0 "$length" trim 0 "$length"
    # A word longer than its slot is sped up to fit rather than cut off.
    local spoken
    spoken="$(sox "$work/raw_$i.wav" -n silence 1 0.01 0.5% stat 2>&1 | awk '/Length/ { print $3 }')"
    if awk -v w="$spoken" -v l="$length" 'BEGIN { exit !(w > l * 0.95) }'; then
      local factor
      factor="$(awk -v w="$spoken" -v l="$length" 'BEGIN { printf "%.3f", w / (l * 0.95) }')"
      sox "$work/raw_$i.wav" -r 44100 -c 1 "$work/clip_$i.wav" \
        silence 1 0.01 0.5% tempo -s "$factor" pad 0 "$length" trim 0 "$length"
    fi
    parts+=("$work/clip_$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$work/numbers.wav"
  sox "$work/numbers.wav" -C 64 "$out/numbers.mp3"
  # Two short tones, the second higher, each faded in and out.
  sox -n -r 44100 -c 1 "$work/tone_a.wav" synth 0.14 sine 880 fade q 0.01 0.14 0.06 vol 0.6
  sox -n -r 44100 -c 1 "$work/tone_b.wav" synth 0.22 sine 1318.5 fade q 0.01 0.22 0.12 vol 0.6
  sox "$work/tone_a.wav" "$work/tone_b.wav" "$out/queue_chime.wav"
  check
}

case "$mode" in
  --check) check ;;
  make) make ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
