# Sourced by scripts/run: make_demo_data_source FOLDER makes anew in FOLDER
# a SQLite database demo.db with a small staff table, and the odbc.ini and
# odbcinst.ini that name it as the data source "demo" through the SQLite
# ODBC driver. Point the driver manager at them with ODBCINI and ODBCINSTINI.
make_demo_data_source() {
  local demo=$1
  rm -rf "$demo"
  mkdir -p "$demo"
  sqlite3 "$demo/demo.db" <<'SQL'
create table staff(name varchar(12), room integer, phone varchar(8), hired date);
insert into staff values('Ann Lowe', 101, '555-0101', '2019-03-01');
insert into staff values('Bo Hart', 102, null, '2021-06-15');
insert into staff values('Cy Vance', 204, '555-0204', '2023-01-09');
SQL
  printf '[SQLite3]\nDriver = /usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n' \
    >"$demo/odbcinst.ini"
  printf '[ODBC Data Sources]\ndemo = SQLite3\n\n[demo]\nDriver = SQLite3\nDatabase = %s\n' \
    "$demo/demo.db" >"$demo/odbc.ini"
}
