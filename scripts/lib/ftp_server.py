"""A loopback FTP server for the tests: one user with full rights on one folder.

Usage: ftp_server.py <address> <folder> <port file>
The user name and password come from PELMORA_TEST_FTP_USER and PELMORA_TEST_FTP_PASSWORD, so the
password never appears in a process list. The server listens on a free port and writes its number
to <port file> once it accepts connections.
"""

import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    address, folder, port_file = sys.argv[1:4]

    authorizer = DummyAuthorizer()
    authorizer.add_user(os.environ["PELMORA_TEST_FTP_USER"], os.environ["PELMORA_TEST_FTP_PASSWORD"],
                        folder, perm="elradfmwMT")

    FTPHandler.authorizer = authorizer
    server = FTPServer((address, 0), FTPHandler)

    port = server.socket.getsockname()[1]
    with open(port_file + ".new", "w") as out:
        out.write(f"{port}\n")
    os.replace(port_file + ".new", port_file)

    server.serve_forever()


if __name__ == "__main__":
    main()
