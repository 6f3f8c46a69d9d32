-- The store database as the program reads it: the items and the shop's sites.
-- A SQL Server store holds these as dbo.im_item and im_site; in the embedded
-- (SQLite) store the program attaches the file to itself as "dbo", so the same
-- statements read dbo.im_item and im_site.

CREATE TABLE im_site (
    site_id varchar(16) NOT NULL PRIMARY KEY,
    status  char(1)                           -- 'A' for an active site
);

CREATE TABLE im_item (
    item_id     varchar(32) NOT NULL PRIMARY KEY,
    description varchar(255),
    list_price  decimal(16, 4),
    bar_code    varchar(32),
    code2       varchar(32),
    ws_price    decimal(16, 4)
);

-- The lookup compares bar_code as well as item_id.
CREATE INDEX im_item_bar_code ON im_item (bar_code);
