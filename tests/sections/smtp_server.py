"""A loopback SMTP server for the feedback tests: it requires AUTH with the given login and
password and writes each accepted mail, parsed, as <n>.json into the output folder.

Usage: smtp_server.py <output folder> <login> <password> [refuse]; prints the port, then serves
until its standard input closes. With "refuse" every mail is answered with 554 after its text."""

import email
import email.policy
import json
import os
import socket
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

output, login, password = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
refuse = len(sys.argv) > 4 and sys.argv[4] == "refuse"


class Handler:
    async def handle_DATA(self, server, session, envelope):
        if refuse:
            return "554 5.7.1 Message refused"
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "headers": [[k, str(v)] for k, v in message.items()],
            "subject": str(message["subject"]),
            "from_name": message["from"].addresses[0].display_name,
            "from_addr": message["from"].addresses[0].addr_spec,
            "reply_to": str(message.get("reply-to", "")),
            "body": message.get_content(),
        }
        count = len([n for n in os.listdir(output) if n.endswith(".json")])
        path = os.path.join(output, f"{count}.json")
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.replace(path + ".tmp", path)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == login and auth_data.password == password
    return AuthResult(success=ok, handled=False)


probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()

controller = Controller(Handler(), hostname="127.0.0.1", port=port, authenticator=authenticate,
                        auth_require_tls=False, auth_required=True)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
