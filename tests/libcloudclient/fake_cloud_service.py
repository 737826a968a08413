#!/usr/bin/env python3
"""A stand-in for the cloud service, for the tests: HTTPS on 127.0.0.1, standard library only.

State lives in one folder: config.json (accounts, projects, listing extras, the logos'
addresses; read anew on every request), faults.json (fault switches, read anew too), buckets/
(one folder per bucket), requests.jsonl (one JSON line per request, when it is answered),
arrivals.jsonl (one line per request as soon as it is in) and ombrix.jsonl (snapshot logs
received).
"""
import argparse
import base64
import contextlib
import datetime
import email.utils
import hashlib
import hmac
import json
import os
import re
import secrets
import shutil
import ssl
import sys
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SERVICE_PREFIX = "tavrinservice/"

lock = threading.Lock()
tokens = {}            # bearer token -> user name
used_message_tokens = set()
fault_uses = {}        # fault id -> times applied
prepare_polls = {}     # project id -> polls answered
multipart = {}         # upload id -> (bucket, key, {part: bytes})


def read_json(path, default):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return default


def local_children(element, name):
    return [c for c in element.iter() if c.tag.split("}")[-1] == name]


_parsed = threading.local()


def xml_value(body, name):
    # One parse per body, however many values are read from it.
    if getattr(_parsed, "body", None) is not body:
        _parsed.body = body
        _parsed.values = {}
        for element in ET.fromstring(body).iter():
            _parsed.values.setdefault(element.tag.split("}")[-1], element.text or "")
    return _parsed.values.get(name, "")


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


@contextlib.contextmanager
def replacing(target, staging):
    """Writes a stored object as a whole: a listing or download running beside an upload of the
    same key sees the old object or the new one, never a half-written file. The file is written
    outside the buckets so that no listing shows it."""
    os.makedirs(staging, exist_ok=True)
    temporary = os.path.join(staging, "object-" + secrets.token_hex(8))
    try:
        with open(temporary, "wb") as f:
            yield f
        os.replace(temporary, target)
    finally:
        if os.path.exists(temporary):
            os.remove(temporary)


def safe_join(root, key):
    path = os.path.realpath(os.path.join(root, key))
    if not path.startswith(os.path.realpath(root) + os.sep):
        raise ValueError("key leaves the bucket")
    return path


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    # ---- plumbing -------------------------------------------------------------------------
    def state(self, name):
        return os.path.join(self.server.state_dir, name)

    def reply(self, status, body=b"", content_type="application/xml", headers=None):
        if isinstance(body, str):
            body = body.encode("utf-8")
        if "truncate" in self.record:
            # A body cut short, framed as if whole: the HTTP exchange itself is sound.
            body = body[:int(len(body) * self.record["truncate"])]
        self.record["status"] = status
        self.log_request_line()  # logged before the client can see the answer
        framing = self.record.get("framing", "")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if framing == "chunked":
            self.send_header("Transfer-Encoding", "chunked")
        elif framing != "noLength":
            self.send_header("Content-Length", str(len(body)))
        if framing in ("close", "noLength"):
            self.send_header("Connection", "close")
            self.close_connection = True
        for key, value in (headers or {}).items():
            self.send_header(key, value)
        self.end_headers()
        if self.command == "HEAD":
            return
        if framing == "chunked":
            # Uneven chunks, one with an extension, and a trailer after the last.
            for start in range(0, len(body), 1000):
                piece = body[start:start + 1000]
                extension = ";note=x" if start == 0 else ""
                self.wfile.write(b"%x%s\r\n%s\r\n" % (len(piece), extension.encode(), piece))
            self.wfile.write(b"0\r\nX-Trailer: done\r\n\r\n")
        else:
            self.wfile.write(body)
        if framing == "closeAfter":
            # Closes the kept-alive connection without a word, as an idle server may.
            self.wfile.flush()
            self.close_connection = True

    def send_oversized(self, size, announce):
        """A 200 whose body runs to size bytes whatever was listed, announced or chunked; counts
        what the client took before it went away."""
        self.record["status"] = 200
        self.record["sent"] = 0
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if announce:
            self.send_header("Content-Length", str(size))
        else:
            self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        block = b"\0" * (1 << 16)
        try:
            while self.record["sent"] < size:
                piece = block[:min(len(block), size - self.record["sent"])]
                if announce:
                    self.wfile.write(piece)
                else:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.record["sent"] += len(piece)
            if not announce:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass
        self.close_connection = True
        self.log_request_line()

    def log_request_line(self):
        if getattr(self, "logged", False):
            return
        self.logged = True
        with lock:
            with open(self.state("requests.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps(self.record) + "\n")

    def apply_faults(self):
        faults = read_json(self.state("faults.json"), [])
        for rule in faults:
            if rule.get("method") and rule["method"] != self.command:
                continue
            if not re.search(rule.get("path", ".*"), self.rel_path):
                continue
            rule_id = rule.get("id", json.dumps(rule, sort_keys=True))
            with lock:
                used = fault_uses.get(rule_id, 0)
                limit = rule.get("count", -1)
                if limit >= 0 and used >= limit:
                    continue
                fault_uses[rule_id] = used + 1
            self.record["fault"] = rule_id
            if "delay" in rule:
                time.sleep(rule["delay"])
            if "holdUntil" in rule:
                # Held until the test makes the named file in the state folder.
                release = self.state(rule["holdUntil"])
                deadline = time.time() + 120
                while not os.path.exists(release) and time.time() < deadline:
                    time.sleep(0.02)
            if rule.get("drop"):
                self.close_connection = True
                self.connection.shutdown(2)
                return True
            if "status" in rule:
                self.reply(rule["status"], rule.get("body", "<Error>fault</Error>"),
                           headers=rule.get("headers"))
                return True
            if "oversize" in rule:
                self.send_oversized(rule["oversize"], rule.get("announce", True))
                return True
            if "truncate" in rule:
                self.record["truncate"] = rule["truncate"]
                return False
            if rule.get("html"):
                self.reply(200, "<html><body>Maintenance page SECRET-PAGE-TEXT</body></html>",
                           "text/html")
                return True
            if "redirect" in rule:
                self.reply(302, b"", headers={"Location": rule["redirect"]})
                return True
            if rule.get("cut"):
                self.record["cut"] = True
                return False
            if "framing" in rule:
                # chunked, close (Connection: close), noLength (read to the close) or
                # closeAfter (the connection closed after the reply without notice).
                self.record["framing"] = rule["framing"]
                return False
        return False

    def handle_any(self):
        parsed = urllib.parse.urlsplit(self.path)
        raw = parsed.path.lstrip("/")
        self.rel_path = urllib.parse.unquote(raw)
        self.query = urllib.parse.parse_qs(parsed.query, keep_blank_values=True)
        length = int(self.headers.get("Content-Length") or 0)
        if self.rel_path.startswith("sink/"):
            # Raw bytes for the benchmarks' curl baseline, streamed to disk.
            self.body = b""
            self.record = {"method": self.command, "path": self.rel_path, "bodyLength": length,
                           "time": time.time(), "headers": {}}
            self.logged = False
            with open(self.state("sink.bin"), "wb") as f:
                left = length
                while left > 0:
                    chunk = self.rfile.read(min(left, 1 << 20))
                    if not chunk:
                        break
                    f.write(chunk)
                    left -= len(chunk)
            self.reply(200, "")
            return
        self.body = self.rfile.read(length) if length else b""
        self.config = read_json(self.state("config.json"), {})
        self.logged = False
        self.record = {"method": self.command, "path": self.rel_path, "rawPath": raw,
                       "query": parsed.query,
                       "headers": {k: v for k, v in self.headers.items()},
                       "bodyLength": len(self.body), "time": time.time()}
        with lock:
            # Written as soon as the whole request is in, before any answer or delay.
            with open(self.state("arrivals.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps({"path": self.rel_path}) + "\n")
        try:
            if self.needs_signature() and not self.signature_ok(
                    self.rel_path[len(SERVICE_PREFIX):]):
                self.reply(401, "<Error>signature</Error>")
            elif not self.apply_faults():
                self.route()
        except (BrokenPipeError, ConnectionResetError):
            pass
        except Exception as error:  # a fault in the fake must show in the test
            self.record["exception"] = repr(error)
            try:
                self.reply(500, "<Error>%s</Error>" % xml_escape(repr(error)))
            except OSError:
                pass
        self.log_request_line()

    do_GET = do_PUT = do_POST = do_DELETE = handle_any

    # ---- authentication -------------------------------------------------------------------
    def bearer_user(self):
        auth = self.headers.get("Authorization", "")
        if not auth.startswith("Bearer "):
            return None
        with lock:
            return tokens.get(auth[len("Bearer "):])

    def needs_signature(self):
        return (self.rel_path.startswith(SERVICE_PREFIX)
                and self.rel_path != SERVICE_PREFIX + "api/Status/Get")

    def signature_ok(self, signed_path):
        date = self.headers.get("Date", "")
        token = self.headers.get("X-TavrinService-MessageToken", "")
        client = self.headers.get("X-TavrinService-ClientId", "")
        auth = self.headers.get("Authorization", "")
        secret = self.config.get("secretKey", "")
        try:
            email.utils.parsedate_to_datetime(date)
        except (TypeError, ValueError):
            self.record["signature"] = "bad date"
            return False
        if client != self.config.get("clientId") or not secret:
            self.record["signature"] = "bad client"
            return False
        message = "\n".join([self.command, date, token, client, signed_path]).encode("utf-8")
        expected = "TavrinService " + base64.b64encode(
            hmac.new(secret.encode("utf-8"), message, hashlib.sha256).digest()).decode()
        if not hmac.compare_digest(expected, auth):
            self.record["signature"] = "mismatch"
            return False
        with lock:
            if token in used_message_tokens:
                self.record["signature"] = "reused token"
                return False
            used_message_tokens.add(token)
        self.record["signature"] = "ok"
        return True

    # ---- routes ---------------------------------------------------------------------------
    def route(self):
        path = self.rel_path
        if path.startswith(SERVICE_PREFIX):
            return self.service(path[len(SERVICE_PREFIX):])
        if path == "Token" and self.command == "PUT":
            return self.token()
        if path == "api/Users/CheckTwoStepAuthentication":
            user = self.config.get("users", {}).get(self.query.get("username", [""])[0], {})
            return self.reply(200, "true" if user.get("twoFactor") else "false", "text/plain")
        if path == "api/Account/ResetPassword":
            return self.reply(200, "")
        if path.startswith("plain/"):
            # A storage address as a redirect hands it out: no headers needed.
            return self.download(path[len("plain/"):])
        user = self.bearer_user()
        if user is None:
            return self.reply(401, "<Error>unauthorised</Error>")
        if path == "api/Projects/companytavrinservice":
            if self.config.get("credentialsFail"):
                return self.reply(500, "<Error>no credentials</Error>")
            base = "https://127.0.0.1:%d/%s" % (self.server.server_port, SERVICE_PREFIX)
            return self.reply(200, "<ClientCredentials><Url>%s</Url><ClientId>%s</ClientId>"
                              "<SecretKey>%s</SecretKey><CurrentDate>%s</CurrentDate>"
                              "</ClientCredentials>" % (
                                  base, xml_escape(self.config.get("clientId", "")),
                                  xml_escape(self.config.get("secretKey", "")),
                                  datetime.datetime.utcnow().isoformat()))
        if path == "api/Users/current/CompanyUser/Logo":
            # By default addresses on a loopback port nothing listens on: no lookup leaves
            # the machine.
            logos = self.config.get("logos", {"user": "https://127.0.0.1:9/u.png",
                                              "company": "https://127.0.0.1:9/c.png"})
            return self.reply(200, "<Logos><CurrentUserLogoPath>%s</CurrentUserLogoPath>"
                              "<CompanyLogoPath>%s</CompanyLogoPath></Logos>" % (
                                  xml_escape(logos.get("user", "")),
                                  xml_escape(logos.get("company", ""))))
        if path == "api/Projects" and self.command == "GET":
            return self.project_list()
        if path == "enterprise/api/Ombrix/log":
            with lock:
                with open(self.state("ombrix.jsonl"), "a", encoding="utf-8") as f:
                    f.write(json.dumps(json.loads(self.body.decode("utf-8"))) + "\n")
            return self.reply(200, "{}", "application/json")
        if path.startswith("api/UploadProject/"):
            return self.upload_project(path.split("/")[-1])
        match = re.fullmatch(r"api/Projects/([^/]+)(/.*)?", path)
        if match:
            return self.project(match.group(1), match.group(2) or "")
        return self.reply(404, "<Error>no such path</Error>")

    def token(self):
        form = urllib.parse.parse_qs(self.body.decode("utf-8"), keep_blank_values=True)
        self.record["form"] = sorted(form.keys())
        name = form.get("username", [""])[0]
        user = self.config.get("users", {}).get(name)
        ok = (user is not None and form.get("password", [None])[0] == user.get("password")
              and form.get("grant_type", [""])[0] == "password")
        if ok and user.get("twoFactor"):
            ok = form.get("twoFactorAuthenticationCode", [None])[0] == user["twoFactor"]
        if not ok:
            return self.reply(400, json.dumps({"error": "invalid_grant"}), "application/json")
        token = secrets.token_hex(16)
        with lock:
            tokens[token] = name
        expires_in = user.get("expiresIn", 3600)
        now = datetime.datetime.now(datetime.timezone.utc)
        reply = {"access_token": token, "token_type": "bearer", "expires_in": expires_in,
                 "userName": name, "userFirstName": user.get("firstName", ""),
                 "userLastName": user.get("lastName", ""),
                 "userCompanyId": user.get("companyId", ""),
                 "userRoles": user.get("role", ""),
                 ".issued": email.utils.format_datetime(now, usegmt=True),
                 ".expires": email.utils.format_datetime(
                     now + datetime.timedelta(seconds=expires_in), usegmt=True)}
        return self.reply(200, json.dumps(reply), "application/json")

    def project_list(self):
        items = []
        for p in self.config.get("projects", []):
            items.append("<ProjectInfo><ProjectName>%s</ProjectName><ProjectDate>%s</ProjectDate>"
                         "<ProjectId>%s</ProjectId><ProjectFolderName>%s</ProjectFolderName>"
                         "<DiskUsage>%d</DiskUsage><WebProjectId>%s</WebProjectId></ProjectInfo>" % (
                             xml_escape(p["projectName"]), p.get("projectDate", ""),
                             xml_escape(p["projectId"]), xml_escape(p["projectFolderName"]),
                             p.get("diskUsage", 0), xml_escape(p.get("webProjectId", ""))))
        return self.reply(200, "<ArrayOfProjectInfo>%s</ArrayOfProjectInfo>" % "".join(items))

    def find_project(self, project_id):
        for p in self.config.get("projects", []):
            if p["projectId"] == project_id:
                return p
        return {}

    def project(self, project_id, rest):
        project = self.find_project(project_id)
        if rest == "" and self.command == "GET":
            ready = project.get("ready", True) and project.get("preparePolls", 0) == 0
            return self.reply(200, json.dumps({"isReadyToDownload": ready,
                                               "projectType": 1 if project.get("brevant") else 0}),
                              "application/json")
        if rest == "/PrepareDbForDownload" and self.command == "POST":
            with lock:
                prepare_polls[project_id] = 0
            return self.reply(200, "")
        if rest == "/PrepareDbForDownload/Progress":
            with lock:
                prepare_polls[project_id] = prepare_polls.get(project_id, 0) + 1
                polls = prepare_polls[project_id]
            running = polls <= project.get("preparePolls", 0)
            ready = not running and not project.get("prepareFails", False)
            return self.reply(200, "<Status><IsJobRunning>%s</IsJobRunning><IsReadyToDownload>%s"
                              "</IsReadyToDownload><Progress>%d</Progress></Status>" % (
                                  str(running).lower(), str(ready).lower(), 50))
        if rest == "/ProjectLinks":
            form = urllib.parse.parse_qs(self.body.decode("utf-8"))
            self.record["form"] = {k: v[0] for k, v in form.items()}
            return self.reply(200, json.dumps({"id": 17, "projectId": project_id}),
                              "application/json")
        if rest == "/SendEmail":
            form = urllib.parse.parse_qs(self.body.decode("utf-8"))
            self.record["form"] = {k: v[0] for k, v in form.items()}
            return self.reply(200, "true", "text/plain")
        return self.reply(404, "<Error>no such project path</Error>")

    def upload_project(self, step):
        body = self.body.decode("utf-8")
        self.record["xml"] = body
        if step == "Init":
            project_id = xml_value(body, "ProjectId")
            bucket = self.config.get("uploadBucket") or (
                "b" + hashlib.sha1(project_id.encode()).hexdigest()[:12])
            return self.reply(200, "<InitUploadResponse><BucketName>%s</BucketName>"
                              "</InitUploadResponse>" % bucket)
        return self.reply(200, "")

    # ---- storage service ------------------------------------------------------------------
    def bucket_root(self, name):
        return safe_join(self.state("buckets"), name)

    def service(self, path):
        if path == "api/Status/Get":
            now = datetime.datetime.utcnow() + datetime.timedelta(
                seconds=self.config.get("serverTimeOffset", 0))
            return self.reply(200, "<Status><CurrentDate>%sZ</CurrentDate></Status>"
                              % now.replace(microsecond=0).isoformat())
        body = self.body.decode("utf-8") if self.body else ""
        if path.startswith("api/bucket/") and path.count("/") == 2 and self.command in ("GET", "PUT") \
                and path.split("/")[2] not in ("delete", "space", "exists", "cleanup",
                                               "listoffilesfromlocations", "putfile"):
            name = path.split("/")[2]
            root = self.bucket_root(name)
            if self.command == "PUT":
                self.record["xml"] = body
                os.makedirs(root, exist_ok=True)
            if os.path.isdir(root):
                return self.reply(200, "<Bucket><Name>%s</Name></Bucket>" % name)
            return self.reply(200, "<Bucket></Bucket>")
        if path == "api/bucket/listoffilesfromlocations":
            self.record["xml"] = body
            return self.listing(xml_value(body, "BucketName"))
        if path == "api/bucket/putfile":
            data = base64.b64decode(xml_value(body, "InputFileArray"))
            key = xml_value(body, "OutputFilePath")
            target = safe_join(self.bucket_root(xml_value(body, "BucketName")), key)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with replacing(target, self.state("staging")) as f:
                f.write(data)
            self.record["key"] = key
            self.record["size"] = len(data)
            return self.reply(200, "<PutFileResponse><Key>%s</Key></PutFileResponse>" % xml_escape(key))
        if path == "api/multipartupload/init":
            upload_id = secrets.token_hex(8)
            with lock:
                multipart[upload_id] = (xml_value(body, "BucketName"),
                                        xml_value(body, "OutputFilePath"), {})
            self.record["key"] = xml_value(body, "OutputFilePath")
            self.record["uploadId"] = upload_id
            return self.reply(200, "<InitMultipartUploadResponse><MultipartUploadId>%s"
                              "</MultipartUploadId></InitMultipartUploadResponse>" % upload_id)
        if path == "api/multipartupload/upload":
            upload_id = xml_value(body, "MultipartUploadId")
            number = int(xml_value(body, "PartNumber"))
            data = base64.b64decode(xml_value(body, "InputFilePartArray"))
            part_file = self.state("part-%s-%d" % (upload_id, number))
            with open(part_file, "wb") as f:
                f.write(data)
            with lock:
                multipart[upload_id][2][number] = part_file
            self.record["part"] = number
            self.record["size"] = len(data)
            return self.reply(200, "<PutMultipartUploadResponse><PartNumber>%d</PartNumber>"
                              "</PutMultipartUploadResponse>" % number)
        if path == "api/multipartupload/complete":
            upload_id = xml_value(body, "MultipartUploadId")
            with lock:
                bucket, key, parts = multipart.pop(upload_id)
            target = safe_join(self.bucket_root(bucket), key)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with replacing(target, self.state("staging")) as f:
                for number in sorted(parts):
                    with open(parts[number], "rb") as part:
                        shutil.copyfileobj(part, f, 1 << 20)
                    os.remove(parts[number])
            self.record["key"] = key
            self.record["parts"] = sorted(parts)
            return self.reply(200, "<CompleteMultipartUploadResponse><Key>%s</Key>"
                              "</CompleteMultipartUploadResponse>" % xml_escape(key))
        if path == "api/multipartupload/abort":
            upload_id = xml_value(body, "MultipartUploadId")
            self.record["uploadId"] = upload_id
            with lock:
                known = multipart.pop(upload_id, None) is not None
            if not known:
                return self.reply(404, "<Error>no such multipart upload</Error>")
            return self.reply(200, "<AbortMultipartUploadResponse/>")
        if path == "api/job/putforeachpresets":
            self.record["xml"] = body
            return self.reply(200, "<PutJobResponse/>")
        if path in ("api/bucket/delete", "api/bucket/space", "api/bucket/exists",
                    "api/bucket/cleanup"):
            self.record["xml"] = body
            return self.reply(200, "<Result><Exist>true</Exist><UsedSpace>1</UsedSpace>"
                              "<DeletedFilesSize>0</DeletedFilesSize><Success>true</Success></Result>")
        if path.startswith("webdav/"):
            return self.download(path[len("webdav/"):])
        return self.reply(404, "<Error>no such service path</Error>")

    def listing(self, bucket):
        root = self.bucket_root(bucket)
        entries = []
        for folder, dirs, files in os.walk(root):
            for d in sorted(dirs):
                rel = os.path.relpath(os.path.join(folder, d), root).replace(os.sep, "/")
                entries.append((rel + "/", d, 0, "Directory"))
            for name in sorted(files):
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                entries.append((rel, name, os.path.getsize(full), "File"))
        for extra in self.config.get("extraListing", []):
            entries.append((extra["Key"], extra.get("FileName", extra["Key"].split("/")[-1]),
                            extra.get("Size", 1), extra.get("Type", "File")))
        models = "".join(
            "<ObjectModel><Key>%s</Key><FileName>%s</FileName><ModifiedDate>2024-01-02T03:04:05"
            "</ModifiedDate><Size>%d</Size><Type>%s</Type></ObjectModel>" % (
                xml_escape(k), xml_escape(n), s, t) for k, n, s, t in entries)
        count = self.config.get("listCount", len(entries))
        return self.reply(200, "<FileListResponse><Objects>%s</Objects><Count>%d</Count>"
                          "</FileListResponse>" % (models, count))

    def download(self, rest):
        bucket, _, key = rest.partition("/")
        extras = self.config.get("extraFiles", {})
        if key in extras:
            data = base64.b64decode(extras[key])
        else:
            try:
                path = safe_join(self.bucket_root(bucket), key)
                size = os.path.getsize(path)
            except (OSError, ValueError):
                return self.reply(404, "<Error>no such key</Error>")
            if size > (16 << 20) and not self.record.get("cut"):
                # Large files stream from disk.
                self.record["key"] = key
                self.record["status"] = 200
                self.log_request_line()
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(size))
                self.end_headers()
                with open(path, "rb") as f:
                    shutil.copyfileobj(f, self.wfile, 1 << 20)
                return
            with open(path, "rb") as f:
                data = f.read()
        self.record["key"] = key
        if self.record.get("cut"):
            self.record["status"] = 200
            self.log_request_line()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.record["status"] = 200
            return
        return self.reply(200, data, "application/octet-stream")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--state", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    args = parser.parse_args()
    os.makedirs(os.path.join(args.state, "buckets"), exist_ok=True)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state_dir = args.state
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_port, flush=True)
    parent = os.getppid()

    def leave_with_parent():
        # A test that dies without stopping us must not leave us behind.
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=leave_with_parent, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
