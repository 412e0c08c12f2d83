#pragma once
// placeholder: the MySQL client comes with the newsroom database work.

class MySQLCommunityServer {
public:
    void Close() { closed = true; }
    bool closed = false;
};
