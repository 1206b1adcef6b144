// A console server on loopback that accepts any login, records each command and answers it once.
import net from 'node:net';
import { scaled } from './timing.mjs';

function packet(id, type, body) {
  const text = Buffer.from(body, 'utf8');
  const buf = Buffer.alloc(14 + text.length);
  buf.writeInt32LE(10 + text.length, 0);
  buf.writeInt32LE(id, 4);
  buf.writeInt32LE(type, 8);
  text.copy(buf, 12);
  return buf;
}

// Resolves with { server, port, received } once listening.
export function startRcon(reply = 'Przeładowano.') {
  const received = [];
  return new Promise((resolve) => {
    const server = net.createServer((sock) => {
      let buf = Buffer.alloc(0);
      sock.setTimeout(scaled(10000), () => sock.destroy());
      sock.on('error', () => {});
      sock.on('data', (d) => {
        buf = Buffer.concat([buf, d]);
        while (buf.length >= 4 && buf.length >= 4 + buf.readInt32LE(0)) {
          const len = buf.readInt32LE(0);
          const type = buf.readInt32LE(8);
          const body = buf.subarray(12, 4 + len - 2).toString('utf8');
          buf = buf.subarray(4 + len);
          if (type === 3) sock.write(packet(1, 2, ''));
          else {
            received.push(body);
            sock.end(packet(2, 0, reply));
          }
        }
      });
    });
    server.listen(0, '127.0.0.1', () => resolve({ server, port: server.address().port, received }));
  });
}
