"""A loopback FTP server for the tests: users with full rights on one folder.

Usage: ftp_server.py <address> <folder> <port file> [<upload log>]
The user name and password come from PELMORA_TEST_FTP_USER and PELMORA_TEST_FTP_PASSWORD, so the
password never appears in a process list. A second user, the same name followed by "-entrada" with
the same password, logs in to the folder "entrada" below the same root, as on a server whose
login folder is not its root: "/" still names the root. The server listens on a free port and writes its number
to <port file> once it accepts connections. Each upload that completes appends the file's path
to <upload log>, so that tests see every upload in order, also one that replaced the same file.
"""

import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


LOGIN_FOLDER = "entrada"


class LoggingHandler(FTPHandler):
    upload_log = None

    def on_login(self, username):
        if username.endswith("-" + LOGIN_FOLDER):
            self.fs.cwd = "/" + LOGIN_FOLDER

    def on_file_received(self, file):
        if self.upload_log:
            with open(self.upload_log, "a") as log:
                log.write(file + "\n")


def main():
    address, folder, port_file = sys.argv[1:4]
    LoggingHandler.upload_log = sys.argv[4] if len(sys.argv) > 4 else None

    os.makedirs(os.path.join(folder, LOGIN_FOLDER), exist_ok=True)
    authorizer = DummyAuthorizer()
    user, password = os.environ["PELMORA_TEST_FTP_USER"], os.environ["PELMORA_TEST_FTP_PASSWORD"]
    for name in (user, user + "-" + LOGIN_FOLDER):
        authorizer.add_user(name, password, folder, perm="elradfmwMT")

    LoggingHandler.authorizer = authorizer
    server = FTPServer((address, 0), LoggingHandler)

    port = server.socket.getsockname()[1]
    with open(port_file + ".new", "w") as out:
        out.write(f"{port}\n")
    os.replace(port_file + ".new", port_file)

    server.serve_forever()


if __name__ == "__main__":
    main()
