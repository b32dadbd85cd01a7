#!/usr/bin/env python3
"""Saves a PNG of the first page of a running headless browser through its debugging port.
Usage: web-shot.py BROWSER_LOG OUT.png  (the log holds the "DevTools listening on" line)"""
import base64, json, os, re, socket, struct, sys, urllib.request

log, out = sys.argv[1], sys.argv[2]
port = re.search(r'DevTools listening on ws://[^:]+:(\d+)/', open(log, errors='replace').read()).group(1)
pages = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json'))
url = next(p['webSocketDebuggerUrl'] for p in pages if p.get('type') == 'page')
path = url.split(port, 1)[1]

sock = socket.create_connection(('127.0.0.1', int(port)), timeout=30)
key = base64.b64encode(os.urandom(16)).decode()
sock.sendall((f'GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n'
              f'Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n').encode())
reply = b''
while b'\r\n\r\n' not in reply:
    reply += sock.recv(4096)
pending = reply.split(b'\r\n\r\n', 1)[1]

def read(n):
    global pending
    while len(pending) < n:
        chunk = sock.recv(1 << 20)
        if not chunk:
            raise EOFError
        pending += chunk
    data, pending = pending[:n], pending[n:]
    return data

def send(message):
    body = json.dumps(message).encode()
    mask = os.urandom(4)
    head = bytes([0x81])
    if len(body) < 126:
        head += bytes([0x80 | len(body)])
    else:
        head += bytes([0x80 | 126]) + struct.pack('>H', len(body))
    sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(body)))

def receive():
    text = b''
    while True:
        first, second = read(2)
        length = second & 0x7F
        if length == 126:
            length = struct.unpack('>H', read(2))[0]
        elif length == 127:
            length = struct.unpack('>Q', read(8))[0]
        text += read(length)
        if first & 0x80:
            return json.loads(text)

send({'id': 1, 'method': 'Page.captureScreenshot', 'params': {'format': 'png'}})
while True:
    answer = receive()
    if answer.get('id') == 1:
        open(out, 'wb').write(base64.b64decode(answer['result']['data']))
        break
