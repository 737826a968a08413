#!/usr/bin/env python3
"""An independent controller of the remote overlay server, written from the protocol tables.

usage: remote_controller_test.py HARNESS

Starts the server harness, drives it over loopback TCP and over a socat pseudo-terminal linked
as "ttyUSB1", and checks the bytes that come back. Exits with 0 when every case holds.
"""
import os
import select
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HARNESS = None
TIMEOUT = 20.0

STX, ETX, ACK, NACK = 0x02, 0x03, 0x06, 0x15
EXECUTE, READ, WRITE = 0, 1, 2


def frame(code, group, payload=b""):
    return struct.pack("<BBBH", STX, code, group, len(payload)) + bytes(payload) + bytes([ETX])


def answer(code, payload):
    """ACK, then the response frame of a read command."""
    return bytes([ACK]) + frame(code, READ, payload)


def f32(value):
    return struct.pack(">f", value)


class Harness:
    """The server program: its output lines, its log and its input commands."""

    def __init__(self, *arguments):
        self.process = subprocess.Popen(
            [HARNESS, *arguments], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE)
        self.lines = []
        self.log = []
        self.lock = threading.Condition()
        self.readers = [
            threading.Thread(target=self._read, args=(self.process.stdout, self.lines),
                             daemon=True),
            threading.Thread(target=self._read, args=(self.process.stderr, self.log),
                             daemon=True)]
        for reader in self.readers:
            reader.start()
        first = self.wait_line(lambda line: True)
        if not first.startswith("port "):
            raise RuntimeError("harness started with: " + first)
        self.port = int(first.split()[1])

    def _read(self, stream, target):
        for raw in stream:
            with self.lock:
                target.append(raw.decode("utf-8", "replace").rstrip("\n"))
                self.lock.notify_all()

    def wait_line(self, predicate, start=0):
        deadline = time.monotonic() + TIMEOUT
        with self.lock:
            while True:
                for line in self.lines[start:]:
                    if predicate(line):
                        return line
                remaining = deadline - time.monotonic()
                if remaining <= 0 or self.process.poll() is not None:
                    raise AssertionError("no such line in " + repr(self.lines))
                self.lock.wait(remaining)

    def command(self, text):
        """Runs one input command; returns the lines it printed before "done"."""
        with self.lock:
            start = len(self.lines)
        self.process.stdin.write((text + "\n").encode())
        self.process.stdin.flush()
        self.wait_line(lambda line: line == "done", start)
        with self.lock:
            printed = self.lines[start:]
        return printed[:printed.index("done")]

    def wait_element(self, line):
        """The elements once they hold line: typed characters get no answer to wait for."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            elements = self.command("elements")
            if line in elements or time.monotonic() > deadline:
                return elements
            time.sleep(0.05)

    def output_since(self, start):
        with self.lock:
            return list(self.lines[start:])

    def mark(self):
        with self.lock:
            return len(self.lines)

    def log_text(self):
        with self.lock:
            return "\n".join(self.log)

    def wait_log(self, text):
        """The log so far once it holds text; the log arrives on its own pipe, so a line logged
        before an output line may still be on its way."""
        deadline = time.monotonic() + TIMEOUT
        with self.lock:
            while True:
                joined = "\n".join(self.log)
                if text in joined:
                    return joined
                remaining = deadline - time.monotonic()
                if remaining <= 0 or self.process.poll() is not None:
                    raise AssertionError("%r not logged in %r" % (text, joined))
                self.lock.wait(remaining)

    def memory_kib(self, field):
        """VmRSS (now) or VmHWM (the peak so far) of the server, in KiB."""
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise AssertionError(field + " not in the status of the harness")

    def count(self):
        """The number of custom texts and the length of the longest."""
        printed = dict(line.split() for line in self.command("count"))
        return int(printed["count"]), int(printed["longest"])

    def stop(self):
        """Closes its input and expects a clean end."""
        self.process.stdin.close()
        try:
            code = self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.terminate()
            self.process.wait(TIMEOUT)
            raise AssertionError("the harness did not end when its input closed")
        finally:
            for reader in self.readers:
                reader.join(TIMEOUT)
            self.process.stdout.close()
            self.process.stderr.close()
        if code != 0:
            raise AssertionError("the harness ended with %d: %s" % (code, self.log_text()))


class Link:
    """Bytes to and from the unit over a socket or a terminal file descriptor."""

    def send(self, data):
        raise NotImplementedError

    def receive_some(self, timeout):
        raise NotImplementedError

    pending = b""

    def receive(self, count):
        """Exactly count bytes, or fewer when the time is up; later bytes stay for the next."""
        deadline = time.monotonic() + TIMEOUT
        while len(self.pending) < count and time.monotonic() < deadline:
            self.pending += self.receive_some(0.05)
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def quiet(self, seconds=0.4):
        """Everything that arrives within a short quiet time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pending += self.receive_some(0.05)
        data, self.pending = self.pending, b""
        return data

    def ask(self, data, count):
        self.send(data)
        return self.receive(count)


class TcpLink(Link):
    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def send(self, data):
        self.socket.sendall(data)
        # Each send its own read on the unit's side, as a slow controller would give it.
        time.sleep(0.002)

    def receive_some(self, timeout):
        ready, _, _ = select.select([self.socket], [], [], timeout)
        if not ready:
            return b""
        data = self.socket.recv(65536)
        if not data:
            raise ConnectionError("closed by the unit")
        return data

    def closed_by_unit(self):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            try:
                ready, _, _ = select.select([self.socket], [], [], 0.05)
                if ready and not self.socket.recv(65536):
                    return True
            except (ConnectionError, OSError):
                return True
        return False

    def close(self):
        self.socket.close()


class TerminalLink(Link):
    def __init__(self, path):
        import termios
        import tty
        self.fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.fd)
        attributes = termios.tcgetattr(self.fd)
        attributes[3] &= ~termios.ECHO
        termios.tcsetattr(self.fd, termios.TCSANOW, attributes)

    def send(self, data):
        os.write(self.fd, data)
        time.sleep(0.002)

    def receive_some(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        return os.read(self.fd, 65536) if ready else b""

    def close(self):
        os.close(self.fd)


# What the frames of one read look like on the wire, however the controller cuts them.
FRAMING = [
    # name, pieces sent, bytes expected back
    ("single bytes", [bytes([b]) for b in frame(0x30, READ)],
     answer(0x30, b"\x41\x48\x00\x00")),
    ("two frames in one read", [frame(0x30, READ) + frame(0x70, READ)],
     answer(0x30, b"\x41\x48\x00\x00") + answer(0x70, b"\x0a\x14\x1e\x28")),
    ("length 0", [frame(0x33, EXECUTE)], bytes([ACK])),
    ("class 3 at once", [bytes([STX, 0x30, 3])], bytes([NACK])),
    ("wrong end byte", [bytes([STX, 0x30, READ, 0, 0, 0x04])], bytes([NACK])),
    ("code 0", [frame(0x00, READ)], b""),
    ("unknown read code", [frame(0x02, READ)], bytes([ACK])),
    ("ACK and NACK from the controller", [bytes([ACK, NACK]) + frame(0x30, READ)],
     answer(0x30, b"\x41\x48\x00\x00")),
]


def f64(value):
    return struct.pack(">d", value)


# Values no sound controller sends: refused with NACK, nothing reaches counters, clock or sensor.
REFUSED = [
    ("section NaN", 0x30, f32(float("nan"))),
    ("SAT infinity", 0x36, f32(float("inf"))),
    ("total minus infinity", 0x3C, f32(float("-inf"))),
    ("3D position with NaN z", 0xD4, f64(1.0) + f64(2.0) + f64(float("nan"))),
    ("3D orientation infinite", 0xD5, f32(1.0) + f32(float("inf"))),
    ("year 1", 0x40, b"\x01\x01\x00\x01"),
    ("year 9999", 0x40, b"\x01\x01\x63\x63"),
    ("year 2101", 0x40, b"\x01\x01\x15\x01"),
]

# Bounds of a hostile peer's cost to the server: time of the flood, growth of the peak memory.
FLOOD_SECONDS = 15.0
FLOOD_GROWTH_KIB = 64 * 1024
# AddressSanitizer keeps freed memory in quarantine, so the peak then measures churn.
MEMORY_BOUNDED = os.environ.get("CORVANE_TEST_ADDRESS_SANITIZED") != "1"


class ControllerCases:
    """Cases that hold over either transport; the subclass sets up self.harness and self.link."""

    def test_non_finite_numbers_and_far_years_are_refused(self):
        start = self.harness.mark()
        for name, code, payload in REFUSED:
            with self.subTest(name):
                self.assertEqual(self.link.ask(frame(code, WRITE, payload), 1), bytes([NACK]))
        # The next good request is served; nothing of the refused ones came before it.
        self.assertEqual(self.link.ask(frame(0x30, WRITE, f32(10.0)), 1), bytes([ACK]))
        self.harness.wait_line(lambda l: l.startswith("section"), start)
        self.assertEqual(self.harness.output_since(start), ["section 10"])
        self.harness.wait_log("not a finite number")
        self.harness.wait_log("the year 1 is outside 2000 to 2100")

    def check_framing(self):
        for name, pieces, expected in FRAMING:
            with self.subTest(name):
                for piece in pieces:
                    self.link.send(piece)
                received = self.link.receive(len(expected)) if expected else b""
                received += self.link.quiet(0.3)
                self.assertEqual(received.hex(" "), expected.hex(" "))

    def test_payload_bytes_02_and_03_are_data(self):
        text = b"a\x02b\x03c"
        self.assertEqual(self.link.ask(frame(0x90, WRITE, b"\x04" + text), 1), bytes([ACK]))
        self.assertEqual(self.link.ask(frame(0x90, READ, b"\x04"), 1 + 6 + 6),
                         answer(0x90, b"\x04" + text))

    def test_valid_date_reaches_the_clock(self):
        start = self.harness.mark()
        self.assertEqual(self.link.ask(frame(0x40, WRITE, b"\x10\x0c\x14\x1a"), 1),
                         bytes([ACK]))
        line = self.harness.wait_line(lambda l: l.startswith("clock "), start)
        self.assertTrue(line.startswith("clock datetime 2026-12-16T"), line)

    def test_typed_characters(self):
        self.link.send(frame(0x62, WRITE, b"\x05\x09") + b"AB\r\n")
        self.assertEqual(self.link.receive(1), bytes([ACK]))
        self.assertIn("element 5 9 AB", self.harness.wait_element("element 5 9 AB"))


class TcpController(ControllerCases, unittest.TestCase):
    def setUp(self):
        self.harness = Harness()
        self.link = TcpLink(self.harness.port)

    def tearDown(self):
        self.link.close()
        self.harness.stop()

    def read(self, code, payload=b""):
        """The payload of the answer to one read command, after its ACK."""
        self.link.send(frame(code, READ, payload))
        head = self.link.receive(6)
        self.assertEqual(len(head), 6, head.hex(" "))
        self.assertEqual(head[:4], bytes([ACK, STX, code, READ]), head.hex(" "))
        size = head[4] + 256 * head[5]
        rest = self.link.receive(size + 1)
        self.assertEqual(len(rest), size + 1, rest.hex(" "))
        self.assertEqual(rest[-1], ETX)
        return rest[:-1]

    def write(self, code, payload):
        self.assertEqual(self.link.ask(frame(code, WRITE, payload), 1), bytes([ACK]))

    def execute(self, code):
        self.assertEqual(self.link.ask(frame(code, EXECUTE), 1), bytes([ACK]))

    def test_framing(self):
        self.check_framing()

    def test_read_table(self):
        cases = [
            ("meter counter 1, 12.5 m", 0x30, b"", b"\x41\x48\x00\x00"),
            ("date 16 December 2026", 0x40, b"", b"\x10\x0c\x14\x1a"),
            ("time 08:05:09", 0x50, b"", b"\x08\x05\x09\x00"),
            ("status line 2", 0x92, b"\x02", b"\x02\x1d\x01\x00\x00"),
            ("status line 2 text", 0x90, b"\x02", b"\x02Line two"),
            ("video counter after reset", 0x70, b"", b"\x0a\x14\x1e\x28"),
            ("tilt state, format 1", 0xF4, b"", b"\x01\x00\x00\x00"),
            ("meter counter 1 state from its element", 0x31, b"", b"\x00\x01\x01\x01"),
            ("codec Latin-9", 0x01, b"", b"\x00"),
            ("no samples", 0xE2, b"", b"\x00"),
            ("calibration 0 without a camera", 0xFD, b"", b"\x00"),
        ]
        for name, code, payload, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.read(code, payload).hex(" "), expected.hex(" "))

    def test_inclination_in_both_formats(self):
        self.harness.command("pitch 10")
        percent = struct.unpack(">f", self.read(0xFB))[0]
        self.assertAlmostEqual(percent, 17.6327, places=3)
        self.write(0xFD, b"\x01")
        self.assertEqual(self.read(0xFB), f32(10.0))

    def test_software_id_in_utf16(self):
        self.write(0x01, b"\x02")
        self.assertEqual(self.read(0x01), b"\x02")
        identity = self.read(0xFF).decode("utf-16")
        self.assertEqual(identity, "Velk RT850 ZEM-interface: V2.3.1 - 20180828 - 12:00")

    def test_execute_table(self):
        cases = [
            # codes sent, state read, visible byte expected
            ("show counter 1", [0x31, 0x30], 0x31, 1),
            ("hide counter 1", [0x30, 0x31], 0x31, 0),
            ("toggle twice", [0x30, 0x32, 0x32], 0x31, 1),
            ("toggle once", [0x30, 0x32], 0x31, 0),
            ("between counters", [0x30, 0x33], 0x31, 1),
            ("meter counter 3 hidden at 0x3A, read at 0x3C", [0x39, 0x3A], 0x3C, 0),
            ("external temperature shown at 0xDA, read at 0xF8", [0xDA], 0xF8, 1),
        ]
        for name, codes, state, visible in cases:
            with self.subTest(name):
                for code in codes:
                    self.execute(code)
                self.assertEqual(self.read(state)[1], visible)

    def test_write_table(self):
        # Colours: element 0 yellow text (12) on black (15), given low part first.
        self.write(0xE5, b"\x00\x0f\x0c")
        self.write(0x99, b"\x02\x00\x0f")
        self.assertEqual(self.read(0x92, b"\x02")[1], 0xF0)
        # A zero byte inside a status text is dropped.
        self.write(0x90, b"\x03AB\x00C")
        self.assertEqual(self.read(0x90, b"\x03"), b"\x03ABC")
        # Free text lines split at zero bytes, trimmed, shown for 10 s.
        self.write(0xD7, b"\x00\x0a\x00 one \x00two")
        self.assertEqual(self.read(0x98, b"\x00"), b"\x00one")
        self.assertEqual(self.read(0x98, b"\x01"), b"\x01two")
        # A placed line is trimmed.
        self.write(0x98, b"\x04  word  ")
        self.assertIn("element 0 4 word", self.harness.command("elements"))
        # Positions read back as the state's last two bytes.
        self.write(0x32, b"\x05\x02")
        self.assertEqual(self.read(0x31)[2:], b"\x05\x02")

    def test_numbers_and_clock(self):
        start = self.harness.mark()
        self.write(0x30, b"\x41\x20\x00\x00")
        self.assertEqual(self.harness.wait_line(lambda l: l.startswith("section"), start),
                         "section 10")
        # Too short for its float: acknowledged, nothing set.
        start = self.harness.mark()
        self.write(0x30, b"\x41\x20")
        self.write(0x40, b"\x1f\x02\x14\x18")
        self.write(0x50, b"\x19\x00\x00")
        self.write(0x70, b"\x01\x02\x03")
        self.harness.wait_line(lambda l: l.startswith("video counter"), start)
        printed = self.harness.output_since(start)
        self.assertEqual(printed, ["video counter 1 2 3"])
        self.harness.wait_log("invalid date")
        self.write(0x50, b"\x0e\x05\x09")
        self.assertEqual(self.harness.wait_line(lambda l: l.startswith("clock"), start),
                         "clock time 14:05:09")

    def test_unknown_codes_change_nothing(self):
        before = [self.read(code) for code in (0x31, 0x41, 0x92)]
        for group, code in ((WRITE, 0x33), (WRITE, 0xEE), (EXECUTE, 0x89), (READ, 0x02)):
            self.assertEqual(self.link.ask(frame(code, group, b"\x01\x02"), 1), bytes([ACK]))
        self.assertEqual(self.link.quiet(0.3), b"")
        self.assertEqual([self.read(code) for code in (0x31, 0x41, 0x92)], before)

    def test_helical_scan_samples(self):
        self.harness.command("samples 3")
        payload = self.read(0xE2)
        self.assertEqual(len(payload), 28)
        self.assertEqual(payload[0], 3)
        self.assertEqual([payload[1 + 9 * i] for i in range(3)], [0, 1, 2])
        self.assertEqual(self.read(0xE2), b"\x00")

    def test_device_values_reach_read_answers(self):
        self.harness.command("crawler-temperature 23")
        self.assertEqual(self.read(0xC0), b"\x41\xb8\x00\x00")

    def flood(self, data, answer_bytes):
        """Sends data in one go while reading answer_bytes back; the seconds it took."""
        before = self.harness.memory_kib("VmRSS")
        began = time.monotonic()
        sender = threading.Thread(target=self.link.socket.sendall, args=(data,))
        sender.start()
        received = self.link.receive(answer_bytes)
        sender.join(TIMEOUT)
        # The server has worked through all of it once it answers the next read.
        self.assertEqual(self.read(0x30), b"\x41\x48\x00\x00")
        seconds = time.monotonic() - began
        growth = self.harness.memory_kib("VmHWM") - before
        self.assertLess(seconds, FLOOD_SECONDS)
        if MEMORY_BOUNDED:
            self.assertLess(growth, FLOOD_GROWTH_KIB)
        return received

    def test_typed_flood_stays_one_bounded_text(self):
        typed = bytes(0x41 + i % 26 for i in range(960 * 1024))
        acks = self.flood(frame(0x62, WRITE, b"\x02\x03") + typed, 1)
        self.assertEqual(acks, bytes([ACK]))
        self.assertEqual(self.harness.count(), (1, 4096))
        self.harness.wait_log("longer than 4096 characters")
        # Moving the cursor and typing again starts a new text.
        self.write(0x62, b"\x02\x04")
        self.link.send(b"Z")
        self.assertIn("element 2 4 Z", self.harness.wait_element("element 2 4 Z"))

    def test_line_flood_keeps_the_newest_texts(self):
        lines = b"".join(frame(0x98, WRITE, bytes([i % 27]) + b"line %d" % i)
                         for i in range(20000))
        acks = self.flood(lines, 20000)
        self.assertEqual(acks, bytes([ACK]) * 20000)
        self.assertEqual(self.harness.count()[0], 256)
        self.assertIn("element 0 %d line 19999" % (19999 % 27), self.harness.command("elements"))
        self.harness.wait_log("more than 256 texts")

    def test_peer_that_never_reads_is_closed(self):
        # A status text near the longest a frame carries, then its read asked for again and
        # again without a byte taken: some 18 MB of answers.
        text = b"x" * 60000
        self.write(0x90, b"\x01" + text)
        before = self.harness.memory_kib("VmRSS")
        self.link.socket.sendall(frame(0x90, READ, b"\x01") * 300)
        self.harness.wait_log("does not read its answers")
        self.assertTrue(self.link.closed_by_unit())
        if MEMORY_BOUNDED:
            self.assertLess(self.harness.memory_kib("VmHWM") - before, FLOOD_GROWTH_KIB)
        self.link.close()
        self.link = TcpLink(self.harness.port)
        self.assertEqual(self.read(0x90, b"\x01"), b"\x01" + text)

    def test_takeover_closes_the_old_client(self):
        self.link.send(bytes([STX, 0x30, READ, 0]))
        newer = TcpLink(self.harness.port)
        try:
            self.assertTrue(self.link.closed_by_unit())
            # The old peer's half frame is gone: these bytes alone are no frame.
            newer.send(bytes([0, ETX]))
            self.assertEqual(newer.quiet(0.4), b"")
            self.assertEqual(newer.ask(frame(0x30, READ), 11), answer(0x30, b"\x41\x48\x00\x00"))
            self.harness.wait_log("takes over from 127.0.0.1")
        finally:
            newer.close()


class RefusedController(unittest.TestCase):
    def test_peer_outside_the_list_is_closed_and_logged(self):
        harness = Harness("--allow", "127.0.0.2")
        try:
            link = TcpLink(harness.port)
            link.send(frame(0x30, READ))
            self.assertTrue(link.closed_by_unit())
            link.close()
            harness.wait_log("not allowed, closed: 127.0.0.1")
        finally:
            harness.stop()

    def test_loopback_served_without_a_list(self):
        harness = Harness()
        try:
            link = TcpLink(harness.port)
            self.assertEqual(link.ask(frame(0x30, READ), 11), answer(0x30, b"\x41\x48\x00\x00"))
            link.close()
            harness.wait_log("connected from 127.0.0.1")
        finally:
            harness.stop()


class SerialController(ControllerCases, unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        adapter = os.path.join(self.folder.name, "ttyUSB1")
        controller = os.path.join(self.folder.name, "controller")
        self.socat = subprocess.Popen(
            ["socat", "pty,raw,echo=0,link=" + adapter, "pty,raw,echo=0,link=" + controller])
        deadline = time.monotonic() + TIMEOUT
        while not (os.path.exists(adapter) and os.path.exists(controller)):
            if time.monotonic() > deadline:
                raise AssertionError("socat made no terminals")
            time.sleep(0.02)
        self.harness = Harness("--interface", "Serial", "--device-folder", self.folder.name)
        self.link = TerminalLink(controller)
        # Until the watcher has opened the adapter, frames are lost: ask until answered.
        deadline = time.monotonic() + TIMEOUT
        while "serial port opened" not in self.harness.log_text():
            if time.monotonic() > deadline:
                raise AssertionError("adapter never opened: " + self.harness.log_text())
            time.sleep(0.05)

    def tearDown(self):
        self.link.close()
        self.harness.stop()
        self.socat.terminate()
        self.socat.wait(TIMEOUT)
        self.folder.cleanup()

    def test_framing(self):
        self.check_framing()

    def test_half_frame_is_dropped_after_a_silence(self):
        # 65,535 payload bytes announced, none sent: after a short silence the frame goes.
        began = time.monotonic()
        self.link.send(bytes([STX, 0x30, READ, 0xFF, 0xFF]))
        self.assertEqual(self.link.receive(1), bytes([NACK]))
        self.assertLess(time.monotonic() - began, 2.0)
        self.harness.wait_log("incomplete after 200 ms")
        self.assertEqual(self.link.ask(frame(0x30, READ), 11), answer(0x30, b"\x41\x48\x00\x00"))

    def test_answers_never_read_are_dropped(self):
        text = b"y" * 60000
        self.assertEqual(self.link.ask(frame(0x90, WRITE, b"\x01" + text), 1), bytes([ACK]))
        before = self.harness.memory_kib("VmRSS")
        self.link.send(frame(0x90, READ, b"\x01") * 40)
        self.harness.wait_log("does not read its answers")
        if MEMORY_BOUNDED:
            self.assertLess(self.harness.memory_kib("VmHWM") - before, FLOOD_GROWTH_KIB)
        # What was already on its way arrives; then the line is served as before.
        while self.link.quiet(0.5):
            pass
        self.assertEqual(self.link.ask(frame(0x30, READ), 11), answer(0x30, b"\x41\x48\x00\x00"))


def main():
    global HARNESS
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    HARNESS = sys.argv[1]
    del sys.argv[1]
    program = unittest.main(exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
