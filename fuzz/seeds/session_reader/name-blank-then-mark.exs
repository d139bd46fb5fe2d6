 ﻿ES
GOAL
g



 0 
 0 
END
