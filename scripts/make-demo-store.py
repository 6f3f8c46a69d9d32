#!/usr/bin/env python3
"""Creates the embedded demo store: a SQLite file with the store's tables
(data/demo/store-schema.sql) and the items and sites of a small shop.

The data is generated from a fixed seed, so the same command always makes the
same store. Usage:
    make-demo-store.py OUT.db [--items N] [--seed S]
"""
import argparse
import os
import random
import sqlite3
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCHEMA = os.path.join(ROOT, "data", "demo", "store-schema.sql")

SITES = [
    ("MLE01", "A"),   # main shop
    ("MLE02", "A"),
    ("HUL01", "A"),
    ("WH01", "A"),    # warehouse
    ("ADD01", "I"),   # closed branch
    ("FVM01", "I"),
    ("POP-UP", None),  # never activated
]

# A few fixed items first: the README and run.sh show them, tests can rely on them.
SHOWCASE = [
    # item_id, description, list_price, bar_code, code2, ws_price
    ("100001", "Coconut water 330 ml", "12.5000", None, "SUP-CW330", "9.8000"),
    ("100002", "Rihaakuru (fish paste) 200 g \u0783\u07a8\u0780\u07a7\u0786\u07aa\u0783\u07aa", "45.0000", None, "SUP-RHK", "38.0000"),
    ("100003", 'Kids\' "Fun" snack pack, 6 x 25 g', "0.0000", None, None, None),
    ("100004", "Deposit refund, 1.5 l bottle", "-2.5000", None, None, "-2.5000"),
    ("100005", "Outboard engine 40 hp, long shaft", "1234567.8910", None, "OBM-40L", "1100000.0000"),
    ("100006", "Gift card (price at till)", None, None, None, None),
]

BRANDS = ["Sunfresh", "Maldiva", "Island Best", "Golden Palm", "Ocean Pride", "Reefside", "Blue Lagoon",
          "Happy Market", "Nestl\u00e9", "Caf\u00e9 Noir", "Crème d'Or", "Ahmed's", "Fathima's Kitchen"]
GOODS = [
    ("Basmati rice", ["1 kg", "5 kg", "10 kg"], 18, 240),
    ("Sugar", ["1 kg", "2 kg"], 12, 30),
    ("Tuna chunks in brine", ["185 g", "400 g"], 15, 60),
    ("Coconut milk", ["200 ml", "400 ml"], 9, 35),
    ("Instant noodles", ["5 x 70 g", "70 g"], 5, 40),
    ("Black tea", ["100 bags", "250 g"], 25, 90),
    ("Mineral water", ["500 ml", "1.5 l", "5 l"], 3, 25),
    ("Orange juice", ["1 l", "250 ml"], 10, 45),
    ("Milk powder", ["400 g", "900 g", "2.5 kg"], 60, 320),
    ("Biscuits", ["100 g", "300 g"], 6, 40),
    ("Chili sauce", ["300 ml"], 12, 30),
    ("Curry powder", ["100 g", "250 g"], 10, 45),
    ("Dish soap", ["500 ml", "1 l"], 14, 48),
    ("Laundry powder", ["1 kg", "3 kg"], 30, 140),
    ("Toothpaste", ["100 ml", "150 ml"], 15, 45),
    ("Shampoo", ["200 ml", "400 ml"], 35, 120),
    ("Exercise book", ["80 pages", "200 pages"], 4, 25),
    ("Ballpoint pen", ["blue", "black", "red", "4 colours"], 2, 18),
    ("AA batteries", ["x4", "x8"], 20, 75),
    ("LED bulb", ["9 W", "12 W"], 25, 70),
    ("Sunscreen SPF 50", ["100 ml"], 95, 250),
    ("Fishing line", ["0.5 mm x 100 m", "0.8 mm x 100 m"], 40, 150),
    ("Snorkel mask", ["adult", "child"], 150, 600),
    ("Mosquito coil", ["10 pcs"], 8, 20),
]
# Descriptions in scripts other than Latin: a label printer on Windows-1252 cannot show them.
FOREIGN = [
    "\u0789\u07a6\u0790\u07b0 (mas) tuna flakes",        # Dhivehi (Thaana)
    "Гречка (buckwheat) 900 g",
    "緑茶 green tea 20 bags",
    "Masala chai — 250 g ≥ 80 cups",
    "Σ-Sweetener 100 tabs",
]
LONG_TAIL = ("; imported; keep in a cool dry place; best before: see pack; contains: wheat, soy, milk; "
             "packed in a facility that also handles nuts, sesame and fish; not for resale outside the Maldives")


def ean_check_digit(digits):
    """The GS1 check digit of a 7-, 11- or 12-digit string."""
    total = 0
    for i, d in enumerate(reversed(digits)):
        total += int(d) * (3 if i % 2 == 0 else 1)
    return str((10 - total % 10) % 10)


def ean13(rng, prefix):
    body = prefix + "".join(rng.choice("0123456789") for _ in range(12 - len(prefix)))
    return body + ean_check_digit(body)


def ean8(rng):
    body = "".join(rng.choice("0123456789") for _ in range(7))
    return body + ean_check_digit(body)


def money(value):
    return "%.4f" % value


def make_items(rng, count):
    items = list(SHOWCASE)
    used_ids = {row[0] for row in items}
    used_codes = set()
    prefixes = ["400", "401", "500", "501", "890", "955", "885", "480", "627", "629", "20"]

    # The showcase items get barcodes too (fixed by the seed).
    for i, row in enumerate(items):
        code = ean13(rng, prefixes[i % len(prefixes)])
        used_codes.add(code)
        items[i] = (row[0], row[1], row[2], code, row[4], row[5])

    next_number = 100007
    while len(items) < count:
        n = len(items)
        if n % 25 == 0:
            item_id = "%s-%04d" % (rng.choice(["HH", "ST", "FR", "BV", "PH"]), rng.randrange(10000))
        else:
            item_id = str(next_number)
            next_number += rng.choice([1, 1, 1, 2, 3, 7])
        if item_id in used_ids:
            continue
        used_ids.add(item_id)

        name, sizes, low, high = rng.choice(GOODS)
        description = "%s %s %s" % (rng.choice(BRANDS), name, rng.choice(sizes))
        kind = n % 97
        if kind == 11:
            description = rng.choice(FOREIGN)
        elif kind == 23:
            description = (description + LONG_TAIL)[:255]
        elif kind == 31:
            description = description.replace(" ", " '", 1) + "' special"

        price = round(rng.uniform(low, high), rng.choice([0, 1, 2, 2, 2]))
        list_price = money(price)
        if n % 211 == 5:
            list_price = None
        elif n % 263 == 7:
            list_price = money(0)
        ws_price = None if n % 13 == 0 else money(price * rng.uniform(0.6, 0.85))

        r = rng.random()
        if r < 0.80:
            bar_code = ean13(rng, rng.choice(prefixes))
        elif r < 0.88:
            bar_code = ean8(rng)
        elif r < 0.94:
            bar_code = str(rng.randrange(1000, 99999))  # in-house short code
        else:
            bar_code = None
        if bar_code is not None:
            if bar_code in used_codes:
                continue
            used_codes.add(bar_code)
        code2 = None if rng.random() < 0.4 else "%s-%05d" % (rng.choice(["SUP", "IMP", "LOC"]), rng.randrange(100000))
        items.append((item_id, description, list_price, bar_code, code2, ws_price))

    # Ambiguous codes, as real stores have them: one item's barcode is another
    # item's id, and a barcode printed on two items.
    if len(items) > 40:
        items[30] = items[30][:3] + (items[10][0],) + items[30][4:]
        items[31] = items[31][:3] + (items[20][3],) + items[31][4:]
        # Prices on a half cent, which a price shown through binary floating
        # point would round down: they show as 2.68 and 12.13. The generator
        # never makes ids of this form, and every other item stays as it was.
        items[-2:] = [
            ("PRICE-2675", "Price on a half cent (shows 2.68)", "2.6750", None, None, "2.6750"),
            ("PRICE-12125", "Price on a half cent (shows 12.13)", "12.1250", None, None, "12.1250"),
        ]
    return items


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--items", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=20240611)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    items = make_items(rng, max(args.items, len(SHOWCASE)))

    out = os.path.abspath(args.out)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    tmp = out + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    with open(SCHEMA, encoding="utf-8") as f:
        db.executescript(f.read())
    db.executemany("INSERT INTO im_site (site_id, status) VALUES (?, ?)", SITES)
    db.executemany("INSERT INTO im_item (item_id, description, list_price, bar_code, code2, ws_price) "
                   "VALUES (?, ?, ?, ?, ?, ?)", items)
    db.commit()
    db.close()
    os.replace(tmp, out)
    print("demo store: %s (%d items, %d sites)" % (out, len(items), len(SITES)))


if __name__ == "__main__":
    sys.exit(main())
