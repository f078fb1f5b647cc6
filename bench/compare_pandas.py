#!/usr/bin/env python3
"""Times sunvera-inspect against a pandas reading of the same generated logger file.

usage: compare_pandas.py PATH/TO/sunvera-inspect [--runs N]

The file is a year of one-minute lines of local time with daylight saving (2019), semicolons and
decimal commas, under five header lines, as the import benchmark writes it. sunvera-inspect reads it
with --timezone 1 --dst and prints every point; pandas runs read_csv, to_datetime and tz_localize
(Europe/Berlin) and converts to UTC. Prints the median wall time of each and their ratio.

Needs pandas (Debian: apt-get install python3-pandas; run with /usr/bin/python3 if another python3
comes first on the path). Neither the tests nor CI run this script.
"""
import os, statistics, subprocess, sys, tempfile, time


def write_year(path):
    month_length = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    lines = ["Inverter log", "Site: test roof", "Serial: 12345", "Interval: 1 min", "Date;Time;Power"]
    n = 0
    for month in range(1, 13):
        for day in range(1, month_length[month - 1] + 1):
            for minute in range(1440):
                power = (minute - 360) * (1200 - minute) // 50 if 360 < minute < 1200 else 0
                lines.append(f"{day:02d}.{month:02d}.2019;{minute // 60:02d}:{minute % 60:02d};{power},{n % 10}")
                n += 1
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def time_inspect(exe, path):
    start = time.perf_counter()
    subprocess.run([exe, path, "--timezone", "1", "--dst"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return time.perf_counter() - start


def time_pandas(path):
    import pandas as pd
    start = time.perf_counter()
    frame = pd.read_csv(path, sep=";", decimal=",", skiprows=4)
    stamps = pd.to_datetime(frame["Date"] + " " + frame["Time"], format="%d.%m.%Y %H:%M")
    utc = pd.DatetimeIndex(stamps).tz_localize("Europe/Berlin", ambiguous="NaT", nonexistent="NaT").tz_convert("UTC")
    assert len(utc) == 525600
    return time.perf_counter() - start


def main():
    exe = sys.argv[1]
    runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 5
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "year.csv")
        write_year(path)
        ours = statistics.median(time_inspect(exe, path) for _ in range(runs))
        theirs = statistics.median(time_pandas(path) for _ in range(runs))
    print(f"sunvera-inspect: {ours * 1000:.0f} ms (median of {runs}, every point printed)")
    print(f"pandas read_csv + to_datetime + tz_localize: {theirs * 1000:.0f} ms")
    print(f"ratio: {theirs / ours:.1f}x")


main()
