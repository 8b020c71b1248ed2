#!/usr/bin/env python3
"""A second, independent builder of a configuration's bin/bank.bin, written from the image's
documented layout alone, so that a test can hold the program's image against it byte for byte.

Usage: bank_image_model.py CONF_DIR OUT_FILE [CONF_DIR OUT_FILE ...]
   or: bank_image_model.py LIST_FILE   (UTF-8 lines "CONF_DIR<tab>OUT_FILE")
Each OUT_FILE receives the 2368-byte image of the configuration folder before it: the 2048-byte
parameter block (sealed with the byte sum of its first 2044 bytes) and ten 32-byte slave records,
every multi-byte field little-endian. It reads a configuration the windows would save, or one
another tool wrote with the same values; what the program refuses (values out of range, unusable
addresses) is not modelled."""

import os
import struct
import sys
import xml.etree.ElementTree as ET

BLOCK_SIZE = 0x800
RECORDS = 10
RECORD_SIZE = 32
LOAD_ADDRESS = 0x68000
ALL_ONES = (255, 255, 255, 255)

# Element name, builder default, in the order the builder reads them.
MASTER_IP = [("EtherNetIP_Master_IP%d" % i, d) for i, d in zip(range(1, 5), (192, 168, 0, 5))]
MASTER_SM = [("EtherNetIP_Master_SM%d" % i, d) for i, d in zip(range(1, 5), (255, 255, 255, 0))]
MASTER_GAT = [("EtherNetIP_Master_GAT%d" % i, d) for i, d in zip(range(1, 5), (192, 168, 0, 1))]
ETH_IP = [("Ethernet_IP%d" % i, d) for i, d in zip(range(1, 5), (192, 168, 0, 6))]
ETH_SM = [("Ethernet_SM%d" % i, d) for i, d in zip(range(1, 5), (255, 255, 255, 0))]
ETH_GAT = [("Ethernet_GAT%d" % i, d) for i, d in zip(range(1, 5), (192, 168, 0, 1))]


def to_int(text, default):
    """The program's integer conversion: blanks before an optional sign, then decimal digits or
    hexadecimal ones after "$" or "0x"; a signed 32-bit value (hexadecimal up to eight digits,
    read as its bit pattern); anything else gives the default."""
    if text is None:
        return default
    s = text.lstrip(" \t")
    negative = s[:1] == "-"
    if s[:1] in ("+", "-"):
        s = s[1:]
    base = 10
    if s[:1] == "$":
        base, s = 16, s[1:]
    elif s[:2] in ("0x", "0X"):
        base, s = 16, s[2:]
    digits = "0123456789abcdefABCDEF" if base == 16 else "0123456789"
    if not s or any(c not in digits for c in s):
        return default
    magnitude = int(s, base)
    if base == 16:
        if magnitude > 0xFFFFFFFF:
            return default
        value = magnitude - (1 << 32) if magnitude >= 1 << 31 else magnitude
    else:
        value = magnitude
    value = -value if negative else value
    if base == 10 and not -(1 << 31) <= value < 1 << 31:
        return default
    return value


def trim(text):
    """Blanks and control characters off both ends."""
    start, end = 0, len(text)
    while start < end and ord(text[start]) <= 32:
        start += 1
    while end > start and ord(text[end - 1]) <= 32:
        end -= 1
    return text[start:end]


def parse(path):
    """The document's root element, with the comments and processing instructions among its
    children, as the program's reader sees them."""
    builder = ET.TreeBuilder(insert_comments=True, insert_pis=True)
    return ET.parse(path, parser=ET.XMLParser(target=builder)).getroot()


def table_rows(root, count):
    """The first count rows of a table file as the windows count them: every child of the root
    (a comment or an instruction too) but a text of white space alone; None for a row that is
    no element."""
    nodes = [None] if root.text and trim(root.text) else []
    for child in root:
        nodes.append(child if isinstance(child.tag, str) else None)
        if child.tail and trim(child.tail):
            nodes.append(None)
    return nodes[:count]


def ascii_upper(text):
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in text)


class Block:
    def __init__(self):
        self.b = bytearray(BLOCK_SIZE)

    def u32(self, offset, value):
        struct.pack_into("<I", self.b, offset, value & 0xFFFFFFFF)

    def u16(self, offset, value):
        struct.pack_into("<H", self.b, offset, value & 0xFFFF)

    def octets(self, offset, values):
        self.b[offset:offset + 4] = bytes(v & 0xFF for v in values)


def init_block():
    blk = Block()
    blk.u32(0x000, 250000)
    blk.u32(0x00C, 9600)
    blk.octets(0x028, (192, 168, 2, 205))
    blk.octets(0x02C, (255, 255, 255, 0))
    blk.octets(0x030, ALL_ONES)
    blk.u16(0x034, 10000)
    blk.u16(0x036, 10001)
    blk.u16(0x038, 10001)
    blk.u32(0x03C, 9600)
    return blk


def load_par_gen(blk, path):
    if not os.path.exists(path):
        return
    root = parse(path)

    def text(name):
        """The first element of the name, when it holds text alone (a CDATA section is text)."""
        element = root.find(name)
        return None if element is None or len(element) else (element.text or "")

    def number(name, default):
        return to_int(text(name), default)

    def quad(table):
        return [number(name, default) & 0xFF for name, default in table]

    def flag(name):
        return text(name) == "1"

    blk.octets(0x130, quad(MASTER_IP))
    blk.octets(0x134, quad(MASTER_SM))
    blk.octets(0x138, quad(MASTER_GAT) if flag("EtherNetIP_Master_EN_GAT") else ALL_ONES)
    blk.octets(0x028, quad(ETH_IP))
    blk.octets(0x02C, quad(ETH_SM))
    blk.octets(0x030, quad(ETH_GAT) if flag("Ethernet_EN_GAT") else ALL_ONES)
    blk.u16(0x036, number("Ethernet_TCP_Port", 10001))
    blk.u16(0x068, number("Ethernet_UDP_Port", 10001))
    blk.u16(0x038, 0)


def split_ip(text):
    """Four octets of a dotted address; a part that is no number 0-255 gives 0."""
    out, rest = [], text
    for k in range(4):
        dot = rest.find(".")
        part = rest if k == 3 or dot < 0 else rest[:dot]
        if k < 3 and dot < 0:
            part = ""
        value = to_int(part, -1)
        out.append(value if 0 <= value <= 255 else 0)
        if dot >= 0:
            rest = rest[dot + 1:]
    return out


def header_size(text, default_size):
    if text is None or ascii_upper(text) == "DEFAULT":
        return default_size
    return to_int(text, default_size) & 7


def load_slaves(blk, path):
    records = []
    total_in = total_out = 0
    if os.path.exists(path):
        for row in table_rows(parse(path), RECORDS):
            enable = None if row is None else row.get("Enable")
            if enable is None or ascii_upper(trim(enable)) != "Y":
                continue
            address = row.get("IP_Address")
            ip = ALL_ONES if address is None else split_ip(address)

            def num(name, default):
                return to_int(row.get(name), default)

            num_in = num("Num_Input", 0) & 0xFFFF
            num_out = num("Num_Output", 0) & 0xFFFF
            header = header_size(row.get("Dim_Header_T_O"), 0) | header_size(row.get("Dim_Header_O_T"), 4) << 3
            records.append(
                bytes(ip)
                + struct.pack(
                    "<10H2I",
                    num("Start_Input", 0) & 0xFFFF,
                    num_in,
                    total_in & 0xFFFF,
                    num("Start_Output", 0) & 0xFFFF,
                    num_out,
                    total_out & 0xFFFF,
                    num("Instance_T_O", 1) & 0xFFFF,
                    num("Connection_Point_T_O", 100) & 0xFFFF,
                    num("Instance_O_T", 1) & 0xFFFF,
                    num("Connection_Point_O_T", 101) & 0xFFFF,
                    num("Time_Poll", 1000) & 0xFFFFFFFF,
                    header,
                )
            )
            total_in += num_in
            total_out += num_out
    blk.u32(0x074, total_in)
    blk.u32(0x078, total_out)
    blk.u32(0x278, len(records))
    return records


def build(conf_dir):
    blk = init_block()
    load_par_gen(blk, os.path.join(conf_dir, "ParGen.xml"))
    records = load_slaves(blk, os.path.join(conf_dir, "EtherNetIP_Master_Rules.xml"))
    blk.u32(0x27C, LOAD_ADDRESS + BLOCK_SIZE)
    blk.u32(0x7FC, sum(blk.b[:0x7FC]))
    table = b"".join(records) + bytes(RECORD_SIZE * (RECORDS - len(records)))
    return bytes(blk.b) + table


def pairs(args):
    if len(args) == 1:
        with open(args[0], encoding="utf-8") as f:
            return [line.rstrip("\n").split("\t") for line in f if line.strip()]
    if not args or len(args) % 2:
        sys.exit(__doc__)
    return list(zip(args[0::2], args[1::2]))


def main(args):
    for conf_dir, out in pairs(args):
        with open(out, "wb") as f:
            f.write(build(conf_dir))


if __name__ == "__main__":
    main([os.fsdecode(a) for a in sys.argv[1:]])
