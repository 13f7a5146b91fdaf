#!/usr/bin/env python3
"""Writes the guide benchmark's inputs into a folder: guide.xml, an XMLTV guide of about the
given size (100 MB by default) whose week of programmes runs from a day before now (or of the
given hours from then, titles alone with --lean, for the guide page's bench), and
playlist.m3u, a playlist of 10,000 channels whose tvg-ids and names point into the guide, and
loopback.m3u, the same entries with nothing to fetch (for a running service)."""
import argparse
import datetime
import os
import random

WORDS = ("haber spor dizi film belgesel müzik çocuk magazin yarışma sohbet tarih doğa bilim "
         "sinema ekonomi dünya gündem akşam sabah gece özel canlı yayın tekrar kuşak").split()


def words(rng, n):
    return " ".join(rng.choice(WORDS) for _ in range(n))


def xml_time(t):
    return t.strftime("%Y%m%d%H%M%S +0300")


def write_guide(path, megabytes, channels, rng, hours=None, slot_minutes=30, lean=False):
    target = megabytes * 1024 * 1024
    tz = datetime.timezone(datetime.timedelta(hours=3))
    start = datetime.datetime.now(tz).replace(minute=0, second=0, microsecond=0) - datetime.timedelta(days=1)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE tv SYSTEM "xmltv.dtd">\n'
                  '<tv generator-info-name="lumeq bench">\n')
        for c in range(channels):
            out.write(f'  <channel id="kanal{c}.tr">\n    <display-name lang="tr">Kanal {c}</display-name>\n'
                      f'    <icon src="http://logo.example/{c}.png"/>\n  </channel>\n')
        # Programmes slot by slot across the channels, until the file has its size (the guide
        # covers as many days as that takes) or covers the hours asked.
        slot = 0
        while (slot * slot_minutes < hours * 60) if hours else (out.tell() < target):
            begins = start + datetime.timedelta(minutes=slot_minutes * slot)
            ends = begins + datetime.timedelta(minutes=slot_minutes)
            for c in range(channels):
                title = words(rng, 2).title()
                out.write(f'  <programme start="{xml_time(begins)}" stop="{xml_time(ends)}" channel="kanal{c}.tr">\n'
                          f'    <title lang="tr">{title}</title>\n')
                if not lean:
                    out.write(f'    <sub-title lang="tr">{words(rng, 3)}</sub-title>\n'
                              f'    <desc lang="tr">{words(rng, 24)} &amp; {words(rng, 6)}.</desc>\n'
                              f'    <category lang="tr">{rng.choice(WORDS)}</category>\n')
                out.write('  </programme>\n')
            slot += 1
        out.write("</tv>\n")
    return slot


def write_playlist(path, entries, channels, rng, loopback_only=False):
    """loopback_only: no guide address, no logos, and the streams on 127.0.0.1:9, where nothing
    listens: a service given it fetches nothing from anywhere."""
    with open(path, "w", encoding="utf-8") as out:
        out.write("#EXTM3U\n" if loopback_only else '#EXTM3U x-tvg-url="http://guide.example/guide.xml.gz"\n')
        for i in range(entries):
            c = i % (channels * 2)  # half of them in the guide
            logo = "" if loopback_only else f' tvg-logo="http://logo.example/{c}.png"'
            stream = f"http://127.0.0.1:9/kanal{i}.m3u8" if loopback_only else f"http://tv.example/live/kanal{i}/index.m3u8"
            out.write(f'#EXTINF:-1 tvg-id="kanal{c}.tr" tvg-name="Kanal {c}"{logo} '
                      f'group-title="{words(rng, 1).title()}",Kanal {c} {words(rng, 1).upper()}\n{stream}\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--megabytes", type=int, default=100)
    parser.add_argument("--channels", type=int, default=1000)
    parser.add_argument("--entries", type=int, default=10_000)
    parser.add_argument("--hours", type=int, help="the guide's hours from a day before now, whatever its size")
    parser.add_argument("--slot-minutes", type=int, default=30)
    parser.add_argument("--lean", action="store_true", help="programmes with their titles alone")
    args = parser.parse_args()
    rng = random.Random(1)
    slots = write_guide(os.path.join(args.folder, "guide.xml"), args.megabytes, args.channels, rng, args.hours,
                        args.slot_minutes, args.lean)
    write_playlist(os.path.join(args.folder, "playlist.m3u"), args.entries, args.channels, rng)
    # The same entries for a running service: it must fetch nothing from names nobody owns.
    write_playlist(os.path.join(args.folder, "loopback.m3u"), args.entries, args.channels, random.Random(1),
                   loopback_only=True)
    print(f"guide: {args.channels} channels, {slots * args.slot_minutes / 1440:.1f} days; playlist: {args.entries} entries")


if __name__ == "__main__":
    main()
