#!/usr/bin/env python3
"""orvalgrid-qrb --sun and --moon against an independent almanac, PyEphem (Debian's
python3-ephem, on the VSOP87 and ELP theories of libastro), which searches each rise, set and
twilight itself: random pairs of locators on random days of a year, and the places where an
almanac goes wrong: both polar regions in summer and winter, the equator, both sides of the date
line, a station just south of the midnight sun on the June solstice, and a month of moonrises at
one pair, which meets the days with none.

    almanac_reference_test.py [EMULATOR ...] ORVALGRID-QRB

Sun times are held within a minute of the reference, the moon's times within two and its
azimuth and elevation within 0.1 degree. Where the sun barely moves in altitude about an event
(it grazes the threshold near the polar circles) a minute is less than any almanac's error: the
event is held to where the reference's sun stands within 0.02 degree of the threshold instead,
and an event or window the reference finds there may be missing, or the other way round.
"""
import datetime
import math
import random
import subprocess
import sys

import ephem

DAY = 86400
SUNRISE, CIVIL = -0.833, -6.0


def centre(locator):
    """The true centre of a locator of 2 to 12 characters, degrees (latitude, longitude)."""
    l = locator.upper()
    lat, lon, dlat, dlon = -90.0, -180.0, 180.0, 360.0
    for i in range(0, len(l), 2):
        steps = 18 if i == 0 else 10 if (i // 2) % 2 == 1 else 24
        dlat, dlon = dlat / steps, dlon / steps
        base = ord('0') if steps == 10 else ord('A')
        lon += (ord(l[i]) - base) * dlon
        lat += (ord(l[i + 1]) - base) * dlat
    return lat + dlat / 2, lon + dlon / 2


def observer(locator, when, refraction):
    lat, lon = centre(locator)
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = math.radians(lat), math.radians(lon), 0
    o.pressure, o.temp = (1010, 10) if refraction else (0, 10)
    o.date = ephem.Date(when)
    return o


def ephem_date(seconds):
    return ephem.Date(datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc)
                      .replace(tzinfo=None))


def seconds_of(date):
    return ephem.Date(date).datetime().replace(tzinfo=datetime.timezone.utc).timestamp()


class Threshold:
    """A body crossing an altitude at a place, as PyEphem finds it."""

    def __init__(self, locator, body, degrees, use_center, refraction=False):
        self.locator, self.body, self.degrees = locator, body, degrees
        self.use_center, self.refraction = use_center, refraction

    def altitude(self, seconds):
        """The altitude above the threshold: the centre's, or the upper limb's."""
        o = observer(self.locator, ephem_date(seconds), self.refraction)
        self.body.compute(o)
        limb = 0 if self.use_center else self.body.radius
        return math.degrees(self.body.alt + limb) - self.degrees

    def events(self, day):
        """Every rise and set within the day: [(seconds, rising)], in order."""
        found = []
        for rising in (True, False):
            start = day
            while True:
                o = observer(self.locator, ephem_date(start), self.refraction)
                o.horizon = math.radians(self.degrees)
                search = o.next_rising if rising else o.next_setting
                try:
                    at = seconds_of(search(self.body, use_center=self.use_center))
                except (ephem.AlwaysUpError, ephem.NeverUpError):
                    break
                if at >= day + DAY:
                    break
                found.append((at, rising))
                start = at + 60
        return sorted(found)

    def above(self, day):
        """The intervals of the day (seconds from 00:00) above the threshold."""
        intervals, start = [], 0 if self.altitude(day) >= 0 else None
        for at, rising in self.events(day):
            if rising and start is None:
                start = at - day
            elif not rising and start is not None:
                intervals.append((start, at - day))
                start = None
        if start is not None:
            intervals.append((start, DAY))
        return intervals

    def grazes(self, seconds):
        """Whether the body hardly moves in altitude about the time (under 0.05 degree in two
        minutes): the polar circles' case."""
        return abs(self.altitude(seconds + 60) - self.altitude(seconds - 60)) < 0.05


def intersection(a, b):
    both = []
    for s1, e1 in a:
        for s2, e2 in b:
            s, e = max(s1, s2), min(e1, e2)
            if s < e:
                both.append((s, e))
    return sorted(both)


def outside(intervals):
    rest, start = [], 0
    for s, e in intervals:
        if start < s:
            rest.append((start, s))
        start = e
    if start < DAY:
        rest.append((start, DAY))
    return rest


def minutes(text):
    hours, minute = text.split(':')
    return 60 * (60 * int(hours) + int(minute))


def windows(text):
    return [tuple(minutes(t) for t in w.split('-')) for w in text.split()]


class Checker:
    def __init__(self):
        self.failures = []
        self.checked = 0
        self.worst = {}

    def note(self, kind, off, rounding):
        """Counts a value and keeps the largest difference of its kind, less its rounding."""
        self.checked += 1
        self.worst[kind] = max(self.worst.get(kind, 0), off - rounding)

    def fail(self, line, message):
        self.failures.append(f'{line}: {message}')

    def event(self, line, name, ours, threshold, day, rising, tolerance):
        """One rise or set: ours ("HH:MM", "none", "up all day", ...) against the reference's
        first of the day."""
        reference = [at for at, r in threshold.events(day) if r == rising]
        first = reference[0] if reference else None
        grazing = first is not None and threshold.grazes(first)
        wrong = f'{name} {ours}, reference {self.clock(first, day)}'
        if ':' not in ours:
            self.checked += 1
            if first is not None and not grazing:
                self.fail(line, wrong)
            return
        at = day + minutes(ours)
        if first is not None and not grazing:
            self.note(name.split()[0], abs(at - first), 30)
            if abs(at - first) > tolerance:
                self.fail(line, wrong)
        else:
            self.checked += 1
            if abs(threshold.altitude(at)) >= 0.02:
                self.fail(line, wrong)

    @staticmethod
    def clock(first, day):
        if first is None:
            return 'none'
        s = first - day
        return f'{int(s // 3600):02d}:{s % 3600 / 60:04.1f}'

    def windows(self, line, name, ours, reference, thresholds, day, tolerance):
        """Windows against the reference's: each matched within the tolerance at both ends;
        one shorter than twice the tolerance, or whose ends graze, may be missing."""
        self.checked += 1
        ours = windows(ours)
        unmatched = list(reference)
        for s, e in ours:
            match = [w for w in unmatched
                     if abs(w[0] - s) <= tolerance and abs(w[1] - e) <= tolerance]
            if match:
                unmatched.remove(match[0])
                self.note(name, max(abs(match[0][0] - s), abs(match[0][1] - e)), 30)
            elif e - s > 2 * tolerance and not self.grazing(thresholds, day, (s, e)):
                self.fail(line, f'{name} {s / 60:.0f}-{e / 60:.0f} min, reference '
                                f'{[(round(a / 60, 1), round(b / 60, 1)) for a, b in reference]}')
        for s, e in unmatched:
            if e - s > 2 * tolerance and not self.grazing(thresholds, day, (s, e)):
                self.fail(line, f'{name} misses {s / 60:.1f}-{e / 60:.1f} min, ours {ours}')

    @staticmethod
    def grazing(thresholds, day, window):
        return any(0 < t < DAY and th.grazes(day + t) for t in window for th in thresholds)


def run(tool, option, when, lines):
    result = subprocess.run(tool + [option, when], input=''.join(f'{a} {b}\n' for a, b in lines),
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f'{option} {when}: exit {result.returncode}: {result.stderr}')
    return [line.split('\t') for line in result.stdout.splitlines()]


def check_sun(tool, date, pairs, checker):
    day = datetime.datetime.fromisoformat(date).replace(tzinfo=datetime.timezone.utc).timestamp()
    for fields in run(tool + ['--sun'], '--date', date, pairs):
        a, b = fields[0], fields[1]
        line = f'--sun --date {date} {a} {b}'
        grey = []
        for end, locator in enumerate((a, b)):
            sun = Threshold(locator, ephem.Sun(), SUNRISE, True)
            civil = Threshold(locator, ephem.Sun(), CIVIL, True)
            checker.event(line, f'sunrise {end + 1}', fields[2 + 2 * end], sun, day, True, 60)
            checker.event(line, f'sunset {end + 1}', fields[3 + 2 * end], sun, day, False, 60)
            grey.append(intersection(civil.above(day), outside(sun.above(day))))
        thresholds = [Threshold(l, ephem.Sun(), h, True) for l in (a, b) for h in (SUNRISE, CIVIL)]
        checker.windows(line, 'grey line', fields[6], intersection(*grey), thresholds, day, 60)


def check_moon(tool, time, pairs, checker):
    moment = datetime.datetime.fromisoformat(time).replace(tzinfo=datetime.timezone.utc)
    day = moment.replace(hour=0, minute=0).timestamp()
    for fields in run(tool + ['--moon'], '--time', time, pairs):
        a, b = fields[0], fields[1]
        line = f'--moon --time {time} {a} {b}'
        up = []
        for end, locator in enumerate((a, b)):
            # Refracted down to a geometric -1 degree, not below.
            geometric = ephem.Moon(observer(locator, ephem_date(moment.timestamp()), False))
            refracted = ephem.Moon(observer(locator, ephem_date(moment.timestamp()), True))
            moon = geometric if math.degrees(geometric.alt) < -1 else refracted
            azimuth, elevation = float(fields[2 + 2 * end]), float(fields[3 + 2 * end])
            off = abs(elevation - math.degrees(moon.alt))
            if elevation < 89:
                off = max(off, abs((azimuth - math.degrees(moon.az) + 180) % 360 - 180))
            checker.note('moon direction', off, 0.05)
            if off > 0.1:
                checker.fail(line, f'moon {end + 1} at {azimuth} {elevation}, reference '
                                   f'{math.degrees(moon.az):.2f} {math.degrees(moon.alt):.2f}')
            limb = Threshold(locator, ephem.Moon(), -34 / 60, False)
            checker.event(line, f'moonrise {end + 1}', fields[6 + 2 * end], limb, day, True, 120)
            checker.event(line, f'moonset {end + 1}', fields[7 + 2 * end], limb, day, False, 120)
            up.append(Threshold(locator, ephem.Moon(), 0, True, refraction=True).above(day))
        thresholds = [Threshold(l, ephem.Moon(), 0, True, True) for l in (a, b)]
        checker.windows(line, 'moon window', fields[10], intersection(*up), thresholds, day, 120)


def random_locator(rng):
    return (chr(65 + rng.randrange(18)) + chr(65 + rng.randrange(18)) + str(rng.randrange(10)) +
            str(rng.randrange(10)) + chr(65 + rng.randrange(24)) + chr(65 + rng.randrange(24)))


def main():
    tool = sys.argv[1:]
    rng = random.Random(20270104)
    checker = Checker()
    year = datetime.date(2027, 1, 1)
    # Random pairs on random days of the year, a few pairs a day.
    days = sorted({year + datetime.timedelta(days=rng.randrange(365)) for _ in range(24)})
    special = [
        ('JR85', 'JA14'),      # both polar regions, 85.5 degrees north and south
        ('KP25', 'JJ00'),      # just south of the midnight sun, and the equator
        ('RJ90', 'AJ09'),      # both sides of the date line
        ('KP25MR', 'CQ71'),    # 65.73 N: on the June solstice the sun sets for 8 minutes
    ]
    for day in days:
        pairs = [(random_locator(rng), random_locator(rng)) for _ in range(4)]
        check_sun(tool, day.isoformat(), pairs, checker)
        time = f'{day.isoformat()}T{rng.randrange(24):02d}:{rng.randrange(60):02d}'
        check_moon(tool, time, pairs, checker)
    for date in ('2027-06-21', '2027-12-21', '2027-03-20', '2027-09-23'):
        check_sun(tool, date, special, checker)
        check_moon(tool, date + 'T12:00', special, checker)
    # A month of moonrises and moonsets at one pair: the moon rises about 50 minutes later each
    # day, so that one day has no moonrise and another no moonset.
    for d in range(30):
        date = (datetime.date(2027, 2, 1) + datetime.timedelta(days=d)).isoformat()
        check_moon(tool, date + 'T06:00', [('JO92LA', 'FN31PR')], checker)
    for failure in checker.failures:
        print(failure)
    for kind, off in sorted(checker.worst.items()):
        unit = 'degree' if kind == 'moon direction' else 's'
        print(f'{kind}: at most {off:.3f} {unit} off, beyond the rounding')
    print(f'{checker.checked} values checked, {len(checker.failures)} out of tolerance')
    return 1 if checker.failures else 0


if __name__ == '__main__':
    sys.exit(main())
