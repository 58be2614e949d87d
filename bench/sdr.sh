#!/usr/bin/env bash
# The SDR benchmarks, ROUNDS rounds side by side on GNU Radio's band (tests/sdr/make_band.py),
# its strong station: processor time of tvfm's stereo and RDS chain against GNU Radio's stereo
# analog.wfm_rcv_pll (no RDS) and against a minimal liquid-dsp mono chain, one search step
# within the span (unpaced), a whole-band scan by tvfm-ctl on the tests' SoapySDR device paced
# in real time, and on that device the time from a tune to each RDS station's complete name
# (bench/sdr_rds_name.py), beside the band's RDS cycles. Prints each round's figures, then the
# medians as the keys of ./scripts/bench:
#   sdr.sh ROUNDS BUILD_DIR
set -euo pipefail
rounds=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/../tests/sdr/make_band.py" "$work/band" >/dev/null
read -r centre rate offset cycle name_cycle < <(/usr/bin/python3 -c "
import json; d = json.load(open('$work/band.json'))
strong = [s for s in d['stations'] if s['role'] == 'strong'][0]
print(d['centre_hz'], d['rate'], strong['hz'] - d['centre_hz'],
      round(d['rds']['cycle_s'] * 1000), round(d['rds']['name_cycle_s'] * 1000))")
describe() {
  echo "serial=B1,label=SDR,file=$work/band.cu8,centre=$centre,rate=$rate,pace=$1"
}
export SOAPY_SDR_PLUGIN_PATH=$build/bench/sdr_modules SOAPY_SDR_ROOT=/nonexistent
export TVFM_SDR_DRIVERS=tvfmtest TVFM_ALSA_PLAYBACK=null SOAPY_SDR_LOG_LEVEL=ERROR
# The runs' settings and last station in the work folder, not the user's.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$work/rounds"
for ((round = 1; round <= rounds; ++round)); do
  chain=$(TVFM_TEST_SDR=$(describe fast) "$build/bench/sdr_chain_bench" "$work/band.cu8" \
    "$offset" "$rate" "driver=tvfmtest,serial=B1" "$centre")
  gnuradio=$(/usr/bin/python3 "$here/sdr_wfm_rcv.py" "$work/band.cu8" "$offset" "$rate")
  start=$(date +%s.%N)
  TVFM_TEST_SDR=$(describe real) "$build/ctl/tvfm-ctl" -d SDR play scan >"$work/scan" 2>/dev/null
  scan=$(echo "$(date +%s.%N) - $start" | bc)
  named=$(/usr/bin/python3 "$here/sdr_rds_name.py" "$build/ctl/tvfm-ctl" "$work/band" \
    "$SOAPY_SDR_PLUGIN_PATH" "$round" "$rounds" 2>"$work/names.$round")
  tvfm=$(sed -n 's/^tvfm_chain_s=//p' <<<"$chain")
  floor=$(sed -n 's/^floor_chain_s=//p' <<<"$chain")
  step=$(sed -n 's/^seek_step_ms=//p' <<<"$chain")
  gr=${gnuradio#gnuradio_chain_s=}
  name=${named#rds_name_ms=}
  unit=ms
  [[ $name != none ]] || unit=
  ratio_gr=$(echo "scale=3; $tvfm / $gr" | bc)
  ratio_floor=$(echo "scale=3; $tvfm / $floor" | bc)
  echo "round $round: tvfm ${tvfm}s gnuradio ${gr}s floor ${floor}s ratio_gnuradio $ratio_gr" \
    "ratio_floor $ratio_floor seek_step ${step}ms scan ${scan}s ($(grep -c $'\t' "$work/scan") stations)" \
    "name $name$unit"
  [[ $name != none ]] || sed 's/^/  /' "$work/names.$round"
  echo "$ratio_gr $ratio_floor $step $scan $name" >>"$work/rounds"
done
# A round in which some station gave no name has no figure, and then neither has the run.
names=$(cut -d' ' -f5 "$work/rounds")
if grep -qx none <<<"$names"; then name=none; else name=$(median <<<"$names"); fi
echo "sdr_stereo_rds_ratio_gnuradio=$(cut -d' ' -f1 "$work/rounds" | median)"
echo "sdr_stereo_rds_ratio_floor=$(cut -d' ' -f2 "$work/rounds" | median)"
echo "sdr_seek_step_ms=$(cut -d' ' -f3 "$work/rounds" | median)"
echo "sdr_scan_band_s=$(printf '%.2f\n' "$(cut -d' ' -f4 "$work/rounds" | median)")"
echo "sdr_rds_name_ms=$name"
echo "sdr_rds_name_cycle_ms=$name_cycle"
echo "sdr_rds_cycle_ms=$cycle"
