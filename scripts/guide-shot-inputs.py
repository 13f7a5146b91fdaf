#!/usr/bin/env python3
"""Writes the inputs of scripts/guide-beside-player.sh into a folder: kanallar.m3u, a dozen
channels in six groups (three keep an archive) whose streams are FOLDER's kanal.ts on a loopback
server's port, and rehber.xml, their programmes from 30 hours ago to 48 hours ahead.
Usage: guide-shot-inputs.py FOLDER MEDIA_PORT"""
import datetime
import random
import sys

folder, media_port = sys.argv[1], sys.argv[2]
channels = [("Haber", "Gündem Haber", "gundem", "1"), ("Haber", "Ekonomi TV", "ekonomi", ""),
            ("Haber", "Dünya 24", "dunya", ""), ("Spor", "Spor Arena", "arena", "2"),
            ("Spor", "Futbol Plus", "futbol", ""), ("Belgesel", "Doğa Belgesel", "doga", "3"),
            ("Belgesel", "Tarih Kanalı", "tarih", ""), ("Çocuk", "Çizgi Dünya", "cizgi", ""),
            ("Sinema", "Film Kulübü", "film", ""), ("Sinema", "Dizi Saati", "dizi", ""),
            ("Müzik", "Pop Müzik", "pop", ""), ("Müzik", "Türkü Evi", "turku", "")]
titles = {"Haber": ["Sabah Haberleri", "Gün Ortası", "Ana Haber", "Gece Bülteni", "Piyasa Saati", "Masada Kalanlar"],
          "Spor": ["Maç Önü", "Canlı Maç", "Spor Gündemi", "Haftanın Golleri", "Basketbol Saati"],
          "Belgesel": ["Vahşi Yaşam", "Okyanus Derinlikleri", "Antik Kentler", "Göç Yolları", "Dağların Sesi"],
          "Çocuk": ["Minik Kaşifler", "Çizgi Saati", "Masal Zamanı", "Bilim Atölyesi"],
          "Sinema": ["Akşam Sineması", "Gece Filmi", "Kısa Filmler", "Sinema Gündemi", "Dizi Tekrarı"],
          "Müzik": ["Listeler", "Canlı Performans", "Klip Saati", "Akustik", "Nostalji"]}
with open(f"{folder}/kanallar.m3u", "w", encoding="utf-8") as out:
    out.write("#EXTM3U\n")
    for group, name, slug, days in channels:
        catchup = f' catchup="shift" catchup-days="{days}"' if days else ""
        out.write(f'#EXTINF:-1 tvg-id="{slug}.tr"{catchup} group-title="{group}",{name}\n'
                  f"http://127.0.0.1:{media_port}/kanal.ts\n")
rng = random.Random(3)
now = datetime.datetime.now(datetime.timezone.utc).replace(second=0, microsecond=0)
start = now.replace(minute=0) - datetime.timedelta(hours=30)


def fmt(t):
    return t.strftime("%Y%m%d%H%M%S +0000")


with open(f"{folder}/rehber.xml", "w", encoding="utf-8") as out:
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n<tv>\n')
    for group, name, slug, _ in channels:
        out.write(f'<channel id="{slug}.tr"><display-name>{name}</display-name></channel>\n')
    for group, name, slug, _ in channels:
        t = start
        while t < now + datetime.timedelta(hours=48):
            length = datetime.timedelta(minutes=rng.choice([30, 45, 60, 60, 90, 120]))
            out.write(f'<programme channel="{slug}.tr" start="{fmt(t)}" stop="{fmt(t + length)}">'
                      f'<title>{rng.choice(titles[group])}</title></programme>\n')
            t += length
    out.write("</tv>\n")
