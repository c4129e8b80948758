#!/usr/bin/env python3
"""Where the time between one frame and the next goes during the read benchmark.

    tools/e2e/turnaround.py FOLDER

FOLDER holds what `scripts/bench.sh RUNS --turnaround` collects: line.txt (the
simulator: when it queued each frame, wrote its last octet, read octets and decoded
a frame), driver.txt (SL_DRV: the marks of its threads) and reads.txt (the bench:
start and end of each read). All times are microseconds of the same monotonic clock.

During the whole read the telephone system streams its answer, one I frame at a
time: each waits for the driver's RR to the one before. A cycle runs from the
simulator's last octet of one I frame to the last octet of the next; the script
splits it into its steps and prints the median and the mean of each, the line's
own time (the floor) apart from the rest.
"""
import bisect
import statistics
import sys
from pathlib import Path

OCTET_US = 10 * 1e6 / 57600  # one octet at 57,600 baud, 10 bits

# Marks of the driver (serialdrv/src/TurnaroundProbe.h).
READ_DONE, FRAME_POSTED, L2_EVENT, TRANSMIT_START, WRITE_ISSUED, WRITE_DONE, DV_EVENT, APP_SEND, PORT_WAKE = range(9)
T_T3 = 58
RCV_I = 53
IO_DAT_IN = 27


def is_i(control):
    return control & 1 == 0


def is_s(control):
    return control & 3 == 1


class Series:
    """Times of one kind of event, to find the first one at or after a time."""

    def __init__(self):
        self.times, self.values = [], []

    def add(self, time, value=0):
        self.times.append(time)
        self.values.append(value)

    def first_after(self, time, accept=lambda value: True):
        i = bisect.bisect_left(self.times, time)
        while i < len(self.times):
            if accept(self.values[i]):
                return self.times[i], self.values[i]
            i += 1
        return None, None


def load(folder):
    reads = [tuple(int(x) for x in line.split()[1:]) for line in open(folder / "reads.txt")]
    line = {name: Series() for name in ("send", "wrote-end", "read", "recv")}
    sends = []  # (time queued, control, encoded octets, due time of the last octet)
    for text in open(folder / "line.txt"):
        fields = text.split()
        time, kind, args = int(fields[0]), fields[1], [int(x) for x in fields[2:]]
        if kind == "send":
            sends.append((time, args[0], args[1], args[2]))
            line["send"].add(time, args[0])
        elif kind == "wrote-end":
            line["wrote-end"].add(time, args[0])
        elif kind == "read":
            line["read"].add(time, args[0])
        elif kind == "recv":
            line["recv"].add(time, args[0])
    driver = {point: Series() for point in range(9)}
    for text in open(folder / "driver.txt"):
        time, point, value = (int(x) for x in text.split())
        driver[point].add(time, value)
    return reads, sends, line, driver


def cycles(reads, sends, line, driver):
    """One dictionary of step durations per I frame that the next one followed."""
    frames = [s for s in sends if is_i(s[1]) and any(a <= s[0] <= b for a, b in reads)]
    result = []
    for this, following in zip(frames, frames[1:]):
        if not any(a <= this[0] and following[0] <= b for a, b in reads):
            continue
        queued, control, octets, due = this
        written, _ = line["wrote-end"].first_after(due, lambda d: d == due)
        posted, _ = driver[FRAME_POSTED].first_after(written, lambda c: c == control)
        if posted is None:
            continue
        i = bisect.bisect_right(driver[READ_DONE].times, posted) - 1
        read_done = driver[READ_DONE].times[i]
        l2, _ = driver[L2_EVENT].first_after(posted, lambda e: e == RCV_I)
        rr_start, _ = driver[TRANSMIT_START].first_after(l2, is_s)
        write, rr_octets = driver[WRITE_ISSUED].first_after(rr_start)
        sim_read, _ = line["read"].first_after(write)
        sim_rr, _ = line["recv"].first_after(sim_read, is_s)
        next_queued = following[0]
        next_written, _ = line["wrote-end"].first_after(following[3], lambda d: d == following[3])
        if None in (l2, rr_start, write, sim_read, sim_rr, next_written):
            continue
        rr_line = rr_octets * OCTET_US
        next_line = following[2] * OCTET_US
        result.append({
            "Wine's serial read hands the octets to the port thread": read_done - written,
            "the port thread decodes the frame and posts it to L2": posted - read_done,
            "the L2 thread takes the frame (port -> L2)": l2 - posted,
            "L2 acknowledges it: RR to the port thread": rr_start - l2,
            "the port thread takes the RR and writes it (L2 -> port)": write - rr_start,
            "the pseudo-terminal and the simulator's poll see the RR": sim_read - write,
            "the simulator's pacing beyond the RR's line time": (sim_rr - sim_read) - rr_line,
            "the simulator decodes the RR and queues the next I frame": next_queued - sim_rr,
            "the simulator writes the next frame's last octet late": next_written - following[3],
            "line: the RR (protocol floor)": rr_line,
            "line: the next I frame (protocol floor)": next_line,
            "_cycle": next_written - written,
        })
    return result


def read_ends(reads, sends, line, driver):
    """Per read: what comes before the first answer frame and after the last."""
    result = []
    for start, end in reads:
        handed, length = driver[APP_SEND].first_after(start)
        answers = [s for s in sends if is_i(s[1]) and start <= s[0] <= end]
        if handed is None or not answers or handed > end:
            continue
        last_due = answers[-1][3]
        last_in = [t for t, v in zip(driver[DV_EVENT].times, driver[DV_EVENT].values)
                   if v == IO_DAT_IN and last_due <= t <= end]
        result.append({
            "read": (end - start) / 1000,
            "request": (handed - start) / 1000,
            "first": (answers[0][0] - handed) / 1000,
            "last": (end - last_in[0]) / 1000 if last_in else float("nan"),
        })
    return result


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    reads, sends, line, driver = load(folder)
    found = cycles(reads, sends, line, driver)
    if not found:
        print("turnaround: no complete frame cycle found in", folder)
        return 1
    steps = [k for k in found[0] if not k.startswith("_")]
    # The last octet of the next frame is due a line time after it was queued, and
    # written (late or not) after that; the steps add up to the cycle.
    print(f"turnaround of {len(found)} I frames to the manager (microseconds: median, mean)")
    beyond = 0.0
    for step in steps:
        values = [c[step] for c in found]
        mean = statistics.fmean(values)
        if not step.startswith("line:"):
            beyond += mean
        print(f"  {statistics.median(values):8.0f} {mean:8.0f}  {step}")
    cycle = [c["_cycle"] for c in found]
    floor = statistics.fmean(c["line: the RR (protocol floor)"] + c["line: the next I frame (protocol floor)"]
                             for c in found)
    print(f"  {statistics.median(cycle):8.0f} {statistics.fmean(cycle):8.0f}  whole cycle "
          f"(floor {floor:.0f}, beyond it {beyond:.0f}, ratio {statistics.fmean(cycle) / floor:.2f})")
    print("before the first and after the last frame (milliseconds)")
    for n, r in enumerate(read_ends(reads, sends, line, driver), 1):
        print(f"  read {n}: {r['read']:.0f} in all; {r['request']:.0f} from the start of the read until the "
              f"request reaches the driver (the cache collects requests for 200 ms first); {r['first']:.0f} "
              f"until the system's first answer (the request's own line time); {r['last']:.0f} from the last "
              f"frame at the driver's DV thread to the end of the read in the manager")
    idle = folder / "idle.txt"
    if idle.exists():
        start, end = (int(x) for x in open(idle).read().split()[1:3])

        def count(point, accept=lambda v: True):
            series = driver[point]
            return sum(1 for t, v in zip(series.times, series.values) if start <= t <= end and accept(v))

        print(f"idle line, {(end - start) / 1e6:.0f} s logged in without traffic: the port thread woke "
              f"{count(PORT_WAKE)} times, read {count(READ_DONE)} times, wrote {count(WRITE_ISSUED)} frames; "
              f"layer 2 took {count(L2_EVENT)} events, {count(L2_EVENT, lambda v: v == T_T3)} of them T3 expiries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
