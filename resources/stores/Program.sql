CREATE TABLE "Program" (
    "编号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "标题" TEXT,
    "地址" TEXT
);
